#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; its height runs end to end, caps included, and never falls
// below the diameter.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // 0 = x, 1 = y, 2 = z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    ColliderShape Shape() const override;
    static void Declare(TypeBuilder<CapsuleCollider>& type);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
