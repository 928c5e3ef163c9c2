#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace examples {

// Swings a soldier's arms and legs while it runs: a component that finds child transforms by path
// once in Start and turns them every Update. Models built to engine/anim/HumanoidBones.h get a
// proper run from an Animator and the humanoid clips instead.
class RunCycle final : public engine::Component {
public:
    explicit RunCycle(float phase) : _phase(phase) {}
    void Start() override;
    void Update() override;

private:
    float _phase;
    engine::Transform* _leftArm = nullptr;
    engine::Transform* _rightArm = nullptr;
    engine::Transform* _leftLeg = nullptr;
    engine::Transform* _rightLeg = nullptr;
};

} // namespace examples
