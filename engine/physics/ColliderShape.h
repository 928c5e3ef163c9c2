#pragma once

#include "engine/core/Vector3.h"

namespace engine {

enum class ColliderShapeKind { Box, Sphere, Capsule };

// A collider's geometry in its object's local space, before the object's scale.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 size = Vector3::One(); // box: full edge lengths
    float radius = 0.5f;           // sphere and capsule
    float height = 2.0f;           // capsule: end to end, caps included
    int direction = 1;             // capsule: its axis, 0 = x, 1 = y, 2 = z

    constexpr bool operator==(const ColliderShape&) const = default;
};

} // namespace engine
