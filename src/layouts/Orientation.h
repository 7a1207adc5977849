#pragma once

namespace Zelvat {

// The two arrangements of every panel: each layout holds one complete set of panels per orientation.
enum class Orientation { Landscape, Portrait };

}  // namespace Zelvat
