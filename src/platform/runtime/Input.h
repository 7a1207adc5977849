#pragma once

class QEvent;

namespace Zelvat {

// The Escape key (the back key on phones) as the per-frame steps see it: went down or was released in
// the current frame. Key events between two frames count for the next one.
class Input {
public:
    static bool GetEscapeDown();
    static bool GetEscapeUp();

    static void Record(QEvent* event);
    static void BeginFrame();
    // An Escape event waits for the next frame.
    static bool HasPending();
};

}  // namespace Zelvat
