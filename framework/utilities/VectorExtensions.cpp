/*
 * Vector geometry: projections onto axes and lines, a check for finite components, and the launch
 * velocity of a ballistic shot. The functions depend on their arguments alone, except that the
 * shot also reads the world's gravity.
 */
#include "framework/utilities/VectorExtensions.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace PlimsettGame::Utilities::Extensions {

namespace {
// Very short vectors become zero instead of being divided by a length near zero.
Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.00001f ? v / length : Vector3{};
}
} // namespace

// Pass isNormalized only for a unit axis, since the axis enters the product twice: (0,2,0) with
// point (3,4,0) gives (0,4,0), but (0,16,0) if flagged as normalized.
Vector3 VectorExtensions::NearestPointOnAxis(const Vector3& axisDirection, const Vector3& point,
                                             bool isNormalized) {
    const Vector3 axis = isNormalized ? axisDirection : NormalizedOrZero(axisDirection);
    return axis * Vector3::Dot(point, axis);
}

Vector3 VectorExtensions::NearestPointOnLine(const Vector3& lineDirection, const Vector3& point,
                                             const Vector3& pointOnLine, bool isNormalized) {
    // A direction too short to normalize becomes zero, and the result is then pointOnLine itself.
    const Vector3 direction = isNormalized ? lineDirection : NormalizedOrZero(lineDirection);
    return pointOnLine + direction * Vector3::Dot(point - pointOnLine, direction);
}

bool VectorExtensions::IsNaNOrInfinity(const Vector3& v) {
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

Vector3 VectorExtensions::CalculateShootPhysics(const Vector3& objectPosition, const Vector3& targetPosition,
                                                float initAngle) {
    if (initAngle == 0.0f) {
        return Vector3{};
    }
    const float gravity = engine::Physics::Gravity().Magnitude();
    const float theta = initAngle * 0.017453292f;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    const float tanTheta = std::tan(theta);
    const float dx = targetPosition.x - objectPosition.x;
    const float dz = targetPosition.z - objectPosition.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float height = objectPosition.y - targetPosition.y;
    // The trajectory equation solved for speed. With gravity 10, distance 10, equal heights and 45
    // degrees the root is about 7.07 and the speed 10. A target above the line of fire makes the
    // divisor negative and the root not-a-number.
    const float speed = (1.0f / cosTheta) *
                        std::sqrt((distance * distance * 0.5f * gravity) / (distance * tanTheta + height));
    const Vector3 local{0.0f, speed * sinTheta, speed * cosTheta};
    // The unsigned angle from world forward to the horizontal offset, signed by the side.
    const float length = std::sqrt(dx * dx + dz * dz);
    // The length test avoids dividing by zero for a target straight above or below, and the clamp
    // keeps rounding from leaving the range acos accepts.
    float yaw = length < 1e-15f ? 0.0f : std::acos(std::clamp(dz / length, -1.0f, 1.0f)) * 57.29578f;
    if (!(targetPosition.x > objectPosition.x)) {
        yaw = -yaw;
    }
    return engine::Quaternion::AngleAxis(yaw, Vector3::Up()) * local;
}

} // namespace PlimsettGame::Utilities::Extensions
