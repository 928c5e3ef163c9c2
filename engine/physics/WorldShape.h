#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// A collider's shape placed in the world, its size scaled by its object's world scale.
struct WorldShape {
    ColliderShapeKind kind = ColliderShapeKind::Sphere;
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents;     // box
    float radius = 0.0f;     // sphere and capsule
    float halfHeight = 0.0f; // capsule: half the length of its core segment
    int axis = 1;            // capsule

    static WorldShape Make(const ColliderShape& shape, const Vector3& centre, const Quaternion& rotation,
                           const Vector3& lossyScale);

    Aabb Bounds() const;
    WorldShape Moved(const Vector3& offset) const {
        WorldShape moved = *this;
        moved.position += offset;
        return moved;
    }
    // The capsule's core segment in world space.
    Vector3 AxisDirection() const;
    // Volume, to weigh the centre of mass of a body with several colliders.
    float Volume() const;
};

} // namespace engine
