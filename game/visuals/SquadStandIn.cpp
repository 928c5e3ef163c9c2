/*
 * Polls the current level each frame and triggers the matching animation on the animators below
 * this object, only when the state changes.
 */
#include "game/visuals/SquadStandIn.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/levels/LevelManager.h"

#include <vector>

namespace Game::Visuals {

void SquadStandIn::Update() {
    using Scripts::LevelManagement::Level;
    const auto* manager = Scripts::LevelManagement::LevelManager::Instance();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    // No manager or no level counts as not running. As _shown starts at -1, the first update
    // always sets a trigger.
    const int running = level != nullptr && level->state == Level::State::Started ? 1 : 0;
    if (running == _shown) {
        return;
    }
    _shown = running;
    std::vector<engine::Animator*> animators;
    GetGameObject().GetComponentsInChildren<engine::Animator>(animators);
    for (engine::Animator* animator : animators) {
        animator->SetTrigger(running == 1 ? "Running" : "Idle");
    }
}

} // namespace Game::Visuals
