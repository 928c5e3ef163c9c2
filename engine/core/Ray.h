/*
 * The constructor normalizes towards, a direction and not a target point, so GetPoint's distance
 * is a true length.
 */
#pragma once

#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward(); // unit length

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(towards.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
