#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Full edge lengths in the object's local space.
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override;
    static void Declare(TypeBuilder<BoxCollider>& type);

private:
    Vector3 _size = Vector3::One();
};

} // namespace engine
