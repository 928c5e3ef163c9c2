#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Gorvane::LevelEndControllers {

// One prize of the level end: its model, and the soldier level that reaching it grants.
struct UnreachableInfo {
    engine::Ref<engine::GameObject> model;
    int soldierIndex = 0;

    static void Declare(engine::TypeBuilder<UnreachableInfo>& type) {
        type.Field("model", &UnreachableInfo::model).Field("soldierIndex", &UnreachableInfo::soldierIndex);
    }
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
