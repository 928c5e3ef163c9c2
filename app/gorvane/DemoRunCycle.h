#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace gorvane {

// Swings a soldier's arms and legs while it runs (the animation module will do this properly).
class DemoRunCycle final : public engine::Component {
public:
    explicit DemoRunCycle(float phase) : _phase(phase) {}
    void Start() override;
    void Update() override;

private:
    float _phase;
    engine::Transform* _leftArm = nullptr;
    engine::Transform* _rightArm = nullptr;
    engine::Transform* _leftLeg = nullptr;
    engine::Transform* _rightLeg = nullptr;
};

} // namespace gorvane
