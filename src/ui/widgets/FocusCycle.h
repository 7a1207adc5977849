#pragma once

class QWidget;

namespace Zelvat {

// Keeps Tab and Shift+Tab inside a panel that lies over another one: the panel underneath stays open
// and visible, but while the upper one waits for an answer its widgets must not be reached.
class FocusCycle {
public:
    // Moves the focus to the next (or previous) widget below `owner` that takes Tab focus, going round.
    // Returns false when there is none.
    static bool MoveWithin(QWidget* owner, bool next);
};

}  // namespace Zelvat
