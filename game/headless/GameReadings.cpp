/*
 * Takes a snapshot of the run in one call: the soldier count comes from the live level's object
 * tree, the bought steps and the prize from the settings store. Each store read falls back to 0,
 * so a key that was never written reads as nothing bought.
 */
#include "game/headless/GameReadings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "game/levels/LevelManager.h"
#include "game/visuals/SquadStandIn.h"

namespace Game::Headless {

namespace {
using PlimsettGame::Utilities::DefaultKeys;
using Scripts::LevelManagement::LevelManager;

int SquadSize() {
    const LevelManager* manager = LevelManager::Instance();
    const auto* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    // Before the first level exists the squad reads as 0 rather than failing.
    if (level == nullptr) {
        return 0;
    }
    const auto* squad = level->GetGameObject().GetComponentInChildren<Visuals::SquadStandIn>();
    if (squad == nullptr) {
        return 0;
    }
    int count = 0;
    const engine::Transform& holder = squad->GetTransform();
    // Only direct children of the holder count, and only those switched on: 5 children with 2
    // switched off give 3.
    for (int i = 0; i < holder.ChildCount(); ++i) {
        count += holder.GetChild(i)->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return count;
}
} // namespace

GameReadings GameReadings::Take() {
    GameReadings readings;
    const engine::SettingsStore& settings = engine::Services::Settings();
    readings.soldiers = SquadSize();
    readings.rateStep = settings.GetInt("Rate", 0);
    readings.rangeStep = settings.GetInt("Range", 0);
    readings.incomeStep = settings.GetInt("Income", 0);
    readings.boughtSoldiers = settings.GetInt("add_soldier_count_key_v_1.0", 0);
    readings.soldierLevel = settings.GetInt(DefaultKeys::SoldierLevelKey, 0);
    readings.prizeIndex = settings.GetInt(DefaultKeys::UnreachableModelKey, 0);
    return readings;
}

} // namespace Game::Headless
