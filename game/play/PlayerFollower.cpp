/*
 * Places its object at the target's world position each late update, with only x remapped; without
 * a target it stays where it is.
 */
#include "game/play/PlayerFollower.h"

#include "engine/core/Transform.h"
#include "framework/utilities/NumberExtensions.h"

namespace Game::Scripts::Play {

void PlayerFollower::Declare(engine::TypeBuilder<PlayerFollower>& type) {
    type.Field("target", &PlayerFollower::target)
        .Field("inGameClamp", &PlayerFollower::inGameClamp)
        .Field("clamp", &PlayerFollower::clamp);
}

void PlayerFollower::LateUpdate() {
    const engine::Transform* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    engine::Vector3 position = followed->Position();
    // With inGameClamp (-4, 4) and clamp (-2, 2), a target at x = 2 gives 1.
    position.x = PlimsettGame::Utilities::Extensions::NumberExtensions::Remap(
        position.x, inGameClamp.x, inGameClamp.y, clamp.x, clamp.y, false);
    GetTransform().SetPosition(position);
}

} // namespace Game::Scripts::Play
