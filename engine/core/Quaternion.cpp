/*
 * Creates, blends and converts rotations held as quaternions. The factories reduce angles, axes or
 * directions to a quaternion, and EulerAngles goes back through rotation matrix entries. A
 * quaternion and its negation are the same rotation, so Angle and the blending functions look at
 * the sign of the dot product to take the shorter way. Input too small to normalise mostly ends as
 * the identity instead of a division by zero.
 */
#include "engine/core/Quaternion.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(const Vector3& degrees) {
    const float hx = degrees.x * Mathf::Deg2Rad * 0.5f;
    const float hy = degrees.y * Mathf::Deg2Rad * 0.5f;
    const float hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: z, then x, then y. EulerAngles assumes this same order, so
    // the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    // An axis without length gives no direction to turn about, so the result is no rotation.
    if (n.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    // Quaternions store the half angle: 180 degrees about up gives (0, 1, 0) with w = cos(90) = 0.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// Expects three unit axes at right angles. Each branch takes s as four times one component and
// divides by it, and the choice of branch keeps s well away from zero. No rotation has trace 3, so
// s = 4 and w = 1; a half turn about up has trace -1, takes the m11 branch and gets y = 1.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Columns of the rotation matrix are right, up, forward.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Forward parallel to up: any right works; keep it stable.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) {
            r = Vector3::Right();
        }
    }
    // The given up is only a hint. Recomputing it from forward and right makes the three axes
    // perpendicular, as FromBasis needs.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1.0f - 1e-6f) {
        return Identity();
    }
    // Opposite directions have a zero cross product and so no axis. Any axis perpendicular to a
    // will do for the half turn; Up replaces Right when a lies along Right.
    if (dot <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is tan(angle /
    // 2), so normalising yields the half-angle form. At 90 degrees both are 1 and become about
    // 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + dot}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain. Rotations less than about 0.16 degrees apart read as exactly 0, which
    // RotateTowards tests for.
    const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion target = b;
    // Negating b keeps its rotation but makes the blend follow the shorter arc.
    if (dot < 0.0f) {
        dot = -dot;
        target = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sinTheta approaches zero and the weights below would lose
    // precision, so a normalised straight blend is used.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t,
                          a.w + (target.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + target.x * wb, a.y * wa + target.y * wb, a.z * wa + target.z * wb,
            a.w * wa + target.w * wb};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flips b onto the same side as a for the shorter path. Normalising a straight blend follows
    // the same arc as Slerp, but not at constant speed.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also guards the division below.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float m02 = 2.0f * (x * z + w * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    // In this order m12 is -sin(x). The clamp keeps rounding from giving asin a value outside its
    // domain.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, y and z turn about the same line and cannot be told apart,
        // so z is set to 0 and y carries the whole turn.
        ex = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) {
            degrees += 360.0f;
        }
        // A tiny negative angle plus 360 can round to exactly 360, which must read as 0 to stay in
        // range.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

// Rotates with two cross products instead of two quaternion products, which holds only for unit
// length. Forward turned 90 degrees about up: t is (1.414, 0, 0), t * w is (1, 0, 0), the last
// cross product is (0, 0, -1), and the sum is right, (1, 0, 0).
Vector3 Quaternion::operator*(const Vector3& v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace engine
