#pragma once

#include <cstdint>

namespace engine {

// How a rotation tween travels to its end angles.
enum class RotateMode : uint8_t {
    // The shortest arc between the two orientations: from 0 to 359 degrees turns -1 degree.
    Shortest,
    // Each Euler angle on its own, from the current angles (each in [0, 360)) to the given ones:
    // from 0 to 359 turns +359 degrees, to 720 turns twice.
    Euler,
};

} // namespace engine
