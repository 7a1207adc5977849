/*
 * Steps a clock engine with each frame's time and rewrites the label only when the whole second
 * changes.
 */
#include "StandInClock.h"

#include <QFont>
#include <cmath>

namespace Zelvat {

StandInClock::StandInClock(QWidget* parent) : QLabel(parent), Component(this) {
    QFont font = this->font();
    font.setPixelSize(220);
    font.setBold(true);
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    setText(_text.Str());
}

void StandInClock::Start() {
    _clock.Open();
    _clock.StartOrPause();
}

void StandInClock::Update(float deltaTime) {
    _clock.Step(deltaTime);
    const double second = std::floor(_clock.GameTime());
    // 12.2 and 12.9 both floor to 12, so the second returns here; the initial -1 lets second 0
    // through.
    if (second == _shownSecond)
        return;
    _shownSecond = second;
    _text.SetTime(static_cast<float>(second));
    setText(_text.Str());
}

}  // namespace Zelvat
