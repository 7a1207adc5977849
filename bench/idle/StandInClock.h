#pragma once

#include <QLabel>

#include "clock/TournamentClock.h"
#include "core/TimeString.h"
#include "platform/runtime/Component.h"

namespace Zelvat {

// The running clock's engine on the current tournament, playing, with its game time in a big label that
// changes once a whole second: what the clock costs without its panel.
class StandInClock : public QLabel, public Component {
    Q_OBJECT
public:
    explicit StandInClock(QWidget* parent);
    double SecondsUntilNextFrameNeeded() const override { return _clock.SecondsUntilNextWholeSecond(); }

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    TournamentClock _clock;
    double _shownSecond = -1;
    TimeString _text;
};

}  // namespace Zelvat
