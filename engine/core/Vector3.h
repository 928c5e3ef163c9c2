/*
 * Three-component float vector with the products, projections, angles and interpolation that 3D
 * code needs. Every operation returns a new value except the compound assignments and the writable
 * index. Functions that divide by a length test it first and fall back to a fixed result for
 * vectors that are almost zero, so degenerate input there yields no NaN.
 */
#pragma once

#include <cmath>

namespace engine {

// Left-handed, y up: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // A length of 1e-5 or less gives zero rather than a unit vector, so a caller that needs a
    // direction has to handle that result.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }

    // There is no range check: an index other than 0 or 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison of all three components, without a tolerance.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the operands sets the sign: Right cross Up is (0, 0, 1), Forward, and Up cross
    // Right is Back.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    // Steps towards the target without overshooting: from (0, 0, 0) to (10, 0, 0) with 3 gives (3,
    // 0, 0), and with 12 gives the target itself.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        // The zero test still matters when maxDistance is negative, where the first test fails and
        // the division below would be by zero.
        if (distance <= maxDistance || distance == 0.0f) {
            return target;
        }
        return current + delta / distance * maxDistance;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) is 6 / 4 = 1.5 times (2, 0, 0), so (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.SqrMagnitude();
        return sqr < 1e-12f ? Vector3{} : onNormal * (Dot(v, onNormal) / sqr);
    }
    // With a normal that is almost zero the projection is zero and v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product replaces a root for each length.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        float dot = Dot(from, to) / denominator;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
        // Radians to degrees: perpendicular vectors have dot 0, acos gives 1.5708, and the result
        // is 90.
        return std::acos(dot) * 57.29578f;
    }
    // Angle in degrees, positive when the turn from `from` to `to` is clockwise looking along `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        const float angle = Angle(from, to);
        // Forward to Right around Up has the cross product (0, 1, 0) and gives +90; the reverse
        // turn gives -90. A dot of exactly zero keeps the positive angle, so opposite vectors give
        // +180.
        return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
    }
    // Works on each component separately, so the result can mix both inputs. When one component is
    // NaN, fmin takes the other.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

} // namespace engine
