/*
 * Keeps a capsule's radius, height and axis, and calls ShapeChanged when a setter really alters
 * one of them.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

// The sign is dropped before the comparison, so -0.5 given to a radius of 0.5 counts as no change.
void CapsuleCollider::SetRadius(float radius) {
    const float clamped = std::fabs(radius);
    if (_radius == clamped) {
        return;
    }
    _radius = clamped;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    const float clamped = std::fabs(height);
    if (_height == clamped) {
        return;
    }
    _height = clamped;
    ShapeChanged();
}

// A bad axis is refused, not clamped, and the old one stays.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warning("engine.CapsuleCollider", "A capsule's direction must be 0 (x), 1 (y) or 2 (z).");
        return;
    }
    if (_direction == direction) {
        return;
    }
    _direction = direction;
    ShapeChanged();
}

// Built from the current fields on each call; size keeps its default, since only boxes use it.
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

void CapsuleCollider::Declare(TypeBuilder<CapsuleCollider>& type) {
    DeclareColliderFields(type);
    type.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

} // namespace engine
