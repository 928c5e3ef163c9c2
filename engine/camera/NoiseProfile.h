#pragma once

#include "engine/core/Vector3.h"

#include <array>

namespace engine {

template <typename T>
class TypeBuilder;

// A smooth six-axis camera shake: each axis of position (metres, in the view's own axes) and of
// rotation (degrees of pitch, yaw and roll) wanders with its own amplitude and frequency.
struct NoiseProfile {
    struct Channel {
        float amplitude = 0.0f;
        float frequency = 1.0f; // wanders per second at frequency gain 1

        static void Declare(TypeBuilder<Channel>& type);
    };

    std::array<Channel, 3> position;
    std::array<Channel, 3> rotation;

    // A hand-held style shake of about a tenth of a metre and a degree or two at gain 1.
    static NoiseProfile Default();
    static void Declare(TypeBuilder<NoiseProfile>& type);

    // The shake at noise time `time` (seconds already scaled by the frequency gain), scaled by
    // `amplitudeGain`. Gain 0 gives exactly no shake.
    void Evaluate(double time, float amplitudeGain, Vector3& positionOffset, Vector3& rotationDegrees) const;
};

} // namespace engine
