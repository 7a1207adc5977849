#pragma once

namespace Zelvat {

// What a driver that runs frames on its own clock tells the runtime (the real driver; the manual one has
// no clock, and no time passes between its frames).
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The part of the coming frame time that has passed already.
    virtual double SecondsSinceFrame() const = 0;
    // Input reaches the app's window: a frame runs first when the last one is older than a frame
    // interval, so that a change the input makes (a pause, a seek) falls between two frames as it did
    // with a loop that ticked every frame, and not inside a frame time of up to a second.
    virtual void BeforeInput() = 0;
};

}  // namespace Zelvat
