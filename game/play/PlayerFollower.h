#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Play {

// The camera target: copies the squad's position with its x remapped into another range.
class PlayerFollower final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector2 inGameClamp; // x lower, y upper bound of the target's world x
    engine::Vector2 clamp;       // the range it is mapped to

    // After the movers of the frame, before the camera brain.
    void LateUpdate() override;

    static void Declare(engine::TypeBuilder<PlayerFollower>& type);
};

} // namespace Game::Scripts::Play
