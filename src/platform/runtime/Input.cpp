/*
 * Gathers key events as they arrive and shows them to one frame at a time: Record sets the pending
 * flags, and BeginFrame moves them to the flags the getters read. A press and a release between
 * the same two frames both show in the next one.
 */
#include "platform/runtime/Input.h"

#include <QKeyEvent>

namespace Zelvat {

namespace {
struct EscapeState {
    bool pendingDown = false;
    bool pendingUp = false;
    bool down = false;
    bool up = false;
};

EscapeState& State() {
    static EscapeState state;
    return state;
}

bool IsEscape(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
}
}  // namespace

bool Input::GetEscapeDown() {
    return State().down;
}
bool Input::GetEscapeUp() {
    return State().up;
}

void Input::Record(QEvent* event) {
    // The cast is unchecked, so only key events may be passed; any type but KeyPress counts as a
    // release.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEscape(key) || key->isAutoRepeat())
        return;
    if (event->type() == QEvent::KeyPress)
        State().pendingDown = true;
    else
        State().pendingUp = true;
}

bool Input::HasPending() {
    return State().pendingDown || State().pendingUp;
}

void Input::BeginFrame() {
    EscapeState& state = State();
    state.down = state.pendingDown;
    state.up = state.pendingUp;
    state.pendingDown = false;
    state.pendingUp = false;
}

}  // namespace Zelvat
