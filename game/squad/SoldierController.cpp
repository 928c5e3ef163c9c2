/*
 * Offers one permanent soldier at a time and remembers how many were bought. Start reads the
 * stored count and uses it as the index into three parallel lists, spawn point, price and target
 * slot, to place and set up the next button. RewardedSoldier raises the count and saves it, but
 * places no new button; the next one appears when Start runs again.
 */
#include "game/squad/SoldierController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "game/settings/RemoteSwitch.h"
#include "game/ui/SoldierButton.h"

#include <string>
#include <vector>

namespace Game::Scripts::Gorvane {

void SoldierController::Declare(engine::TypeBuilder<SoldierController>& type) {
    type.Field("soldierButtonTemplate", &SoldierController::soldierButtonTemplate)
        .Field("soldierSpawnPoints", &SoldierController::soldierSpawnPoints)
        .Field("neededDiamondAmount", &SoldierController::neededDiamondAmount,
               [](const std::vector<int>& prices) {
                   // A price of 0 would hand soldiers out for a tap.
                   for (size_t i = 0; i < prices.size(); ++i) {
                       // The first bad entry ends the check: prices of 5 and 0 report entry 1 and
                       // the value 0.
                       if (prices[i] < 1) {
                           return "entry " + std::to_string(i) +
                                  ": a soldier costs at least 1 Diamond, not " + std::to_string(prices[i]);
                       }
                   }
                   return std::string();
               })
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
    // The count must be a valid index in all three lists. With 3 points, 3 prices and 2 slots, a
    // count of 2 already ends the sales. Ruling out negative counts here also keeps the size_t
    // casts below from wrapping to huge indexes.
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
    // Price and slot are set only once a button can be placed, so every earlier return leaves them
    // at -1.
    _currentPrice = neededDiamondAmount[static_cast<size_t>(bought)];
    _currentTargetSlot = targetSlotIndexes[static_cast<size_t>(bought)];
    if (engine::GameObject* placed = _currentSoldierButton.Get()) {
        if (auto* stand = placed->GetComponent<UI::SoldierButton>()) {
            stand->Initialize(_currentPrice, _currentTargetSlot);
        }
    }
}

void SoldierController::RewardedSoldier() {
    // Counts on from the number Start loaded. Saving at once keeps the purchase even if the game
    // closes before the level ends.
    ++_rewardedSoldierCount;
    engine::SettingsStore& settings = engine::Services::Settings();
    settings.SetInt(AddSoldierCountSaveKey, _rewardedSoldierCount);
    settings.Save();
}

} // namespace Game::Scripts::Gorvane
