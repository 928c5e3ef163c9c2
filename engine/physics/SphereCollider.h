#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform scale its radius follows the largest scale axis.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    static void Declare(TypeBuilder<SphereCollider>& type);

private:
    float _radius = 0.5f;
};

} // namespace engine
