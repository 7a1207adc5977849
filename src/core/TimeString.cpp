#include "core/TimeString.h"

#include <algorithm>
#include <cmath>

namespace Zelvat {

namespace {
// The first time that two hour digits cannot show: 100 hours.
constexpr float HoursLimit = 360000.0F;
}  // namespace

void TimeString::SetTime(float time) {
    if (!(time >= 0.0F))  // negative or NaN
        time = 0.0F;
    if (time >= HoursLimit) {
        WritePair(hours, 99, 0);
        WritePair(minutes, 59, 3);
        WritePair(seconds, 59, 6);
        return;
    }
    // Every float below 100 hours already gives pairs in range; the clamps keep the digit table safe
    // should the float arithmetic ever round differently (fast-math, another FPU).
    WritePair(hours, std::min(static_cast<int>(std::floor(time / 3600.0F)), 99), 0);
    const float inHour = time - static_cast<float>(hours * 3600);
    WritePair(minutes, std::clamp(static_cast<int>(std::floor(inHour / 60.0F)), 0, 59), 3);
    const float inMinute = inHour - static_cast<float>(minutes * 60);
    WritePair(seconds, std::clamp(static_cast<int>(inMinute), 0, 59), 6);
}

void TimeString::WritePair(int& written, int value, int position) {
    if (value == written)
        return;
    written = value;
    builder[static_cast<std::size_t>(position)] = chars[static_cast<std::size_t>(value / 10)];
    builder[static_cast<std::size_t>(position) + 1] = chars[static_cast<std::size_t>(value % 10)];
}

}  // namespace Zelvat
