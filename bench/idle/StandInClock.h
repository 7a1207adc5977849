#pragma once

#include <QLabel>

#include "core/TimeString.h"
#include "platform/Component.h"

namespace Zelvat {

// A running clock's cost without the clock: a big label that shows the time played and changes once a
// whole second, asking for a frame only then.
class StandInClock : public QLabel, public Component {
    Q_OBJECT
public:
    explicit StandInClock(QWidget* parent);
    double SecondsUntilNextFrameNeeded() const override;

protected:
    void Update(float deltaTime) override;

private:
    double _played = 0.0;
    int _shownSecond = -1;
    TimeString _text;
};

}  // namespace Zelvat
