/*
 * A 4x4 float matrix whose factories build transforms and projections, whose operator* chains
 * them, and whose Multiply methods carry points and directions through the result.
 */
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <array>

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), the layout OpenGL takes directly.
struct Matrix4x4 {
    // The default is the identity. TRS and Orthographic write only the entries that differ from
    // it, so changing this default would break them.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position) {
        return TRS(position, Quaternion::Identity(), Vector3::One());
    }
    static Matrix4x4 Scale(const Vector3& scale) {
        return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
    }
    // OpenGL clip space (z in [-1, 1]) for a view looking down -z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane);

    // Row 0, column 3, the x translation, is m[3 * 4 + 0] = m[12].
    float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }

    // The right-hand matrix is applied to a point first.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const; // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // Gives the identity when the determinant is almost zero.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
};

} // namespace engine
