#include "framework/utilities/VectorExtensions.h"

#include <cmath>

namespace PlimsettGame::Utilities::Extensions {

namespace {
Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.00001f ? v / length : Vector3{};
}
} // namespace

Vector3 VectorExtensions::NearestPointOnAxis(const Vector3& axisDirection, const Vector3& point,
                                             bool isNormalized) {
    const Vector3 axis = isNormalized ? axisDirection : NormalizedOrZero(axisDirection);
    return axis * Vector3::Dot(point, axis);
}

Vector3 VectorExtensions::NearestPointOnLine(const Vector3& lineDirection, const Vector3& point,
                                             const Vector3& pointOnLine, bool isNormalized) {
    const Vector3 direction = isNormalized ? lineDirection : NormalizedOrZero(lineDirection);
    return pointOnLine + direction * Vector3::Dot(point - pointOnLine, direction);
}

bool VectorExtensions::IsNaNOrInfinity(const Vector3& v) {
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

} // namespace PlimsettGame::Utilities::Extensions
