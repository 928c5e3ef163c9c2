/*
 * Turns a collider's local shape into a world-sized one and derives its bounds, capsule axis and
 * volume. Make applies the scale once, and the other methods work from the stored sizes without
 * looking at the scale again.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// Smallest sizes kept so that no shape degenerates to nothing.
constexpr float MinimumRadius = 1e-4f;
} // namespace

WorldShape WorldShape::Make(const ColliderShape& shape, const Vector3& centre, const Quaternion& rotation,
                            const Vector3& lossyScale) {
    // Mirroring scales are negative; sizes need only their magnitude.
    const Vector3 scale = Abs(lossyScale);
    WorldShape world;
    world.kind = shape.kind;
    world.position = centre;
    world.rotation = rotation;
    switch (shape.kind) {
    case ColliderShapeKind::Box:
        world.halfExtents = Vector3::Scale(Abs(shape.size), scale) * 0.5f;
        break;
    case ColliderShapeKind::Sphere:
        world.radius =
            std::max(MinimumRadius, std::fabs(shape.radius) * std::max({scale.x, scale.y, scale.z}));
        break;
    case ColliderShapeKind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        // The two axes across the capsule are found by wrapping round: for axis 1 they are 2 and
        // 0. The larger scale wins, so the capsule stays round.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        world.axis = axis;
        world.radius = std::max(MinimumRadius, std::fabs(shape.radius) * across);
        // The height includes both caps, so one radius comes off each half: height 2 and radius
        // 0.5 at scale 1 leave 0.5. A capsule shorter than its own diameter gets 0 and becomes a
        // sphere.
        world.halfHeight = std::max(0.0f, std::fabs(shape.height) * scale[axis] * 0.5f - world.radius);
        break;
    }
    }
    return world;
}

Vector3 WorldShape::AxisDirection() const {
    Vector3 local;
    local[axis] = 1.0f;
    return rotation * local;
}

Aabb WorldShape::Bounds() const {
    Vector3 extent;
    switch (kind) {
    case ColliderShapeKind::Box: {
        const Vector3 ax = rotation * Vector3{halfExtents.x, 0.0f, 0.0f};
        const Vector3 ay = rotation * Vector3{0.0f, halfExtents.y, 0.0f};
        const Vector3 az = rotation * Vector3{0.0f, 0.0f, halfExtents.z};
        // Summing the absolute parts of the three turned half axes gives the tightest
        // world-aligned box around the turned one.
        extent = Abs(ax) + Abs(ay) + Abs(az);
        break;
    }
    case ColliderShapeKind::Sphere:
        extent = {radius, radius, radius};
        break;
    case ColliderShapeKind::Capsule:
        extent = Abs(AxisDirection() * halfHeight) + Vector3{radius, radius, radius};
        break;
    }
    return {position - extent, position + extent};
}

float WorldShape::Volume() const {
    constexpr float Pi = 3.14159265f;
    switch (kind) {
    case ColliderShapeKind::Box:
        return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case ColliderShapeKind::Sphere:
        return 4.0f / 3.0f * Pi * radius * radius * radius;
    case ColliderShapeKind::Capsule:
        // The two caps make one full sphere, and the cylinder between them is twice halfHeight
        // long.
        return 4.0f / 3.0f * Pi * radius * radius * radius + Pi * radius * radius * 2.0f * halfHeight;
    }
    return 0.0f;
}

} // namespace engine
