/*
 * Runs frames through Runtime back to back, with the caller's seconds in place of a clock.
 */
#include "platform/runtime/ManualFrameDriver.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace Zelvat {

void ManualFrameDriver::Step(float seconds) {
    Runtime::Frame(seconds);
}

void ManualFrameDriver::Run(double totalSeconds, float frameSeconds) {
    double left = totalSeconds;
    // Run(1.0, 0.4f) steps 0.4, 0.4 and 0.2; a remainder of a billionth of a second or less gets
    // no frame.
    while (left > 1e-9) {
        const float frame = static_cast<float>(std::min<double>(frameSeconds, left));
        Step(frame);
        left -= frame;
    }
}

}  // namespace Zelvat
