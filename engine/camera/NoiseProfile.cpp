/*
 * Computes a smooth camera shake from noise that depends only on time, seed and profile, so the
 * same time gives the same shake. Evaluate samples GradientNoise once for each of the six
 * channels; that function blends the slopes which Hash and Gradient assign to the two neighbouring
 * whole numbers.
 */
#include "engine/camera/NoiseProfile.h"

#include "engine/data/TypeBuilder.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Scrambles a lattice number and a seed so that neighbours get unrelated values; the unsigned
// products wrap on purpose.
uint32_t Hash(int64_t lattice, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(lattice) * 0x9E3779B1u ^ static_cast<uint32_t>(lattice >> 32) ^
                 seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Gradient(int64_t lattice, uint32_t seed) {
    // The shift leaves 24 bits, which a float holds exactly; they are spread from -1 to just below
    // 1.
    return static_cast<float>(Hash(lattice, seed) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// One-dimensional gradient noise in [-1, 1]: smooth, zero at lattice points, never periodic.
float GradientNoise(double x, uint32_t seed) {
    // Floor, not truncation, keeps the fraction positive below zero: -0.25 gives lattice -1 and
    // fraction 0.75.
    const double floored = std::floor(x);
    const int64_t lattice = static_cast<int64_t>(floored);
    const float f = static_cast<float>(x - floored);
    // Flat at both ends, so the curve passes lattice points without a kink.
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    const float a = Gradient(lattice, seed) * f;
    const float b = Gradient(lattice + 1, seed) * (f - 1.0f);
    // Slopes of 1 and -1 peak at 0.5 halfway between lattice points; doubling stretches that to 1.
    return (a + (b - a) * fade) * 2.0f;
}

// Each channel starts at its own place in the noise so that the axes do not move in step.
constexpr double kChannelStart = 0.37;

} // namespace

void NoiseProfile::Channel::Declare(TypeBuilder<Channel>& type) {
    type.Field("amplitude", &Channel::amplitude).Field("frequency", &Channel::frequency);
}

void NoiseProfile::Declare(TypeBuilder<NoiseProfile>& type) {
    type.Field("position", &NoiseProfile::position).Field("rotation", &NoiseProfile::rotation);
}

NoiseProfile NoiseProfile::Default() {
    NoiseProfile profile;
    profile.position = {{{0.1f, 2.1f}, {0.1f, 2.6f}, {0.05f, 1.7f}}};
    profile.rotation = {{{1.5f, 1.9f}, {1.5f, 2.3f}, {0.75f, 1.4f}}};
    return profile;
}

void NoiseProfile::Evaluate(double time, float amplitudeGain, Vector3& positionOffset,
                            Vector3& rotationDegrees) const {
    // Cleared before the early return, so callers do not keep an old shake at gain 0.
    positionOffset = Vector3::Zero();
    rotationDegrees = Vector3::Zero();
    if (amplitudeGain == 0.0f) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const Channel& move = position[static_cast<size_t>(axis)];
        const Channel& turn = rotation[static_cast<size_t>(axis)];
        // Seeds 1 to 3 and 101 to 103 do not overlap, so no two channels follow the same curve.
        const uint32_t moveSeed = static_cast<uint32_t>(axis) + 1u;
        const uint32_t turnSeed = static_cast<uint32_t>(axis) + 101u;
        positionOffset[axis] =
            move.amplitude * amplitudeGain * GradientNoise(time * move.frequency + kChannelStart, moveSeed);
        rotationDegrees[axis] =
            turn.amplitude * amplitudeGain * GradientNoise(time * turn.frequency + kChannelStart, turnSeed);
    }
}

} // namespace engine
