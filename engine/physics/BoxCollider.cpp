/*
 * Holds a box's edge lengths and hands them out as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace engine {

// Signs are dropped, so (-2, 1, 1) is stored as (2, 1, 1); a size that is then unchanged causes no
// notification.
void BoxCollider::SetSize(const Vector3& size) {
    const Vector3 clamped{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    if (_size == clamped) {
        return;
    }
    _size = clamped;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Box;
    shape.size = _size;
    return shape;
}

void BoxCollider::Declare(TypeBuilder<BoxCollider>& type) {
    DeclareColliderFields(type);
    type.Field("size", &BoxCollider::_size);
}

} // namespace engine
