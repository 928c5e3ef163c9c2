/*
 * Flattens each tweenable type into plain floats and back, so that the tween core needs no
 * knowledge of the types. Tweens::Make stores the end value through Write, wraps the getter so
 * that its result passes through Write and the setter so that it receives what Read builds, and
 * hands Components and Spherical to CreateValue. Write and Read of one specialization must agree
 * on the slot order, or values would come back with their parts swapped.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// How a tweenable type maps onto the up to four floats a tween stores. Quaternions are
// interpolated on the sphere, everything else component by component.
template <typename T>
struct TweenValueTraits; // only the types below can be tweened

template <>
struct TweenValueTraits<float> {
    // Write fills just the first Components slots, so the array passed in must have room for that
    // many.
    static constexpr int Components = 1;
    static constexpr bool Spherical = false;
    static void Write(float value, float* out) { out[0] = value; }
    static float Read(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr int Components = 2;
    static constexpr bool Spherical = false;
    static void Write(const Vector2& value, float* out) {
        out[0] = value.x;
        out[1] = value.y;
    }
    static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr int Components = 3;
    static constexpr bool Spherical = false;
    static void Write(const Vector3& value, float* out) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
    }
    static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr int Components = 4;
    static constexpr bool Spherical = false;
    static void Write(const Color& value, float* out) {
        out[0] = value.r;
        out[1] = value.g;
        out[2] = value.b;
        out[3] = value.a;
    }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<Quaternion> {
    static constexpr int Components = 4;
    // Color also has four components, so this flag, not the count, is what selects interpolation
    // on the sphere.
    static constexpr bool Spherical = true;
    static void Write(const Quaternion& value, float* out) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
        out[3] = value.w;
    }
    static Quaternion Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

} // namespace engine
