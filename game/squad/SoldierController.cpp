#include "game/squad/SoldierController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "game/settings/RemoteSwitch.h"

namespace Game::Scripts::Gorvane {

void SoldierController::Declare(engine::TypeBuilder<SoldierController>& type) {
    type.Field("soldierButtonTemplate", &SoldierController::soldierButtonTemplate)
        .Field("soldierSpawnPoints", &SoldierController::soldierSpawnPoints)
        .Field("neededDiamondAmount", &SoldierController::neededDiamondAmount)
        .Field("targetSlotIndexes", &SoldierController::targetSlotIndexes)
        .Operation("RewardedSoldier", &SoldierController::RewardedSoldier);
}

void SoldierController::Start() {
    // 1. The remote variant sells no soldiers.
    if (Settings::RemoteSwitch::IsOn()) {
        return;
    }
    // 2. How many have been bought.
    const int bought = engine::Services::Settings().GetInt(AddSoldierCountSaveKey, 0);
    _rewardedSoldierCount = bought;
    // 3. The next one's button, while there is one to sell. Short price or slot lists end the
    // sales there rather than read past them.
    const int count = static_cast<int>(soldierSpawnPoints.size());
    if (bought < 0 || bought >= count || bought >= static_cast<int>(neededDiamondAmount.size()) ||
        bought >= static_cast<int>(targetSlotIndexes.size())) {
        return;
    }
    engine::Transform* point = soldierSpawnPoints[static_cast<size_t>(bought)].Get();
    const engine::Template* button = soldierButtonTemplate.Get();
    if (point == nullptr || button == nullptr) {
        return;
    }
    _currentSoldierButton = engine::Instantiate(*button, point);
    _currentPrice = neededDiamondAmount[static_cast<size_t>(bought)];
    _currentTargetSlot = targetSlotIndexes[static_cast<size_t>(bought)];
}

void SoldierController::RewardedSoldier() {
    ++_rewardedSoldierCount;
    engine::SettingsStore& settings = engine::Services::Settings();
    settings.SetInt(AddSoldierCountSaveKey, _rewardedSoldierCount);
    settings.Save();
}

} // namespace Game::Scripts::Gorvane
