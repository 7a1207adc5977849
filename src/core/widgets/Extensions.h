#pragma once

#include <QString>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace Zelvat {

// Small operations on widgets and times.
class Extensions {
public:
    // Destroys every child widget of the container, from the last to the first: their components are
    // disabled at once and the widgets leave the container (and its layout) now, so a list can be
    // rebuilt in the same frame. The objects themselves are deleted once control returns to the event loop.
    static void DestroyChildren(QWidget* container);

    // The first button of the group that is checked, or none.
    static QAbstractButton* GetActive(const QButtonGroup* group);

    // "HH:MM:SS" with at least two digits for the hours ("100:00:00" at 100 hours) and a minus sign
    // before negative hours. NaN reads 00:00:00; beyond a billion hours the time is held at that bound.
    static QString ToHHMMSS(float time);
};

}  // namespace Zelvat
