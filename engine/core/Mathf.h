/*
 * Small float helpers that build on one another: the interpolation functions limit t through
 * Clamp01, and the angle functions reduce their input through Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between 1 and the next float. Approximately needs it so
// that 0 compares equal to 0.
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float value, float min, float max) {
    return std::min(std::max(value, min), max);
}
inline int Clamp(int value, int min, int max) {
    return std::min(std::max(value, min), max);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero, so they give 0.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Wraps into [0, length).
inline float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upward: -90 with length 360 gives -90 + 360 =
    // 270.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Signed shortest difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 10 to 350 the raw 340 becomes -20, the short way round.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target here prevents overshoot.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float value) {
    // Zero counts as positive.
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace engine::Mathf
