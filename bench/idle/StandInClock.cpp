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

double StandInClock::SecondsUntilNextFrameNeeded() const {
    return std::floor(_played) + 1.0 - _played;
}

void StandInClock::Update(float deltaTime) {
    _played += deltaTime;
    const int second = static_cast<int>(_played);
    if (second == _shownSecond)
        return;
    _shownSecond = second;
    _text.SetTime(static_cast<float>(second));
    setText(_text.Str());
}

}  // namespace Zelvat
