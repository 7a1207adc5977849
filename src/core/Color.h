#pragma once

namespace Zelvat {

// A colour as four components from 0 to 1; a new colour is all zero (transparent black).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const Color&) const = default;
};

}  // namespace Zelvat
