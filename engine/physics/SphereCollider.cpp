/*
 * Keeps a sphere collider's radius, hands it out as a collider shape and registers it as a data
 * field.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    const float clamped = std::fabs(radius);
    // Compared after the sign is dropped, so setting -0.5 over 0.5 changes nothing and
    // ShapeChanged is not called.
    if (_radius == clamped) {
        return;
    }
    _radius = clamped;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    shape.radius = _radius;
    return shape;
}

void SphereCollider::Declare(TypeBuilder<SphereCollider>& type) {
    DeclareColliderFields(type);
    type.Field("radius", &SphereCollider::_radius);
}

} // namespace engine
