#pragma once

#include "engine/core/Color.h"

namespace engine {
class AnimatorController;
class Transform;
} // namespace engine

namespace Game::Visuals {

// The game's low-poly models, composed from primitives under a parent. Soldiers are built in a
// T-pose with the humanoid bone names the animation clips drive.
class GameModels {
public:
    static engine::Transform& Soldier(engine::Transform& parent, const engine::Color& uniform);
    static engine::Transform& Tree(engine::Transform& parent);
    static engine::Transform& Rock(engine::Transform& parent);
    static engine::Transform& Crate(engine::Transform& parent, const engine::Color& color);
    // The humanoid controller shared by every soldier of the run.
    static engine::AnimatorController& HumanoidController();
};

} // namespace Game::Visuals
