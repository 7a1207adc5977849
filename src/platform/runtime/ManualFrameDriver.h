#pragma once

namespace Zelvat {

// Drives the frame loop by hand, for tests: a test can play hours of a tournament in milliseconds.
class ManualFrameDriver {
public:
    // One frame of `seconds`.
    void Step(float seconds);
    // Frames of `frameSeconds` until `totalSeconds` have passed (the last frame may be shorter).
    void Run(double totalSeconds, float frameSeconds);
};

}  // namespace Zelvat
