/*
 * Spreads soldier levels over a level's gates, using bands of authored shares chosen by the
 * displayed level number. OnLevelStart shuffles the gates and reads the player's saved level,
 * AssignLevels works out one number per gate without touching the gates, and the results are
 * paired with them by index. The shuffle has to come first, because shares are dealt in list order
 * and would otherwise fall on the same gates each time.
 */
#include "game/gates/SoldierGatesAlgorithm.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "framework/utilities/ListExtensions.h"
#include "game/gates/SoldierGate.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

using PlimsettGame::Utilities::DefaultKeys;
using PlimsettGame::Utilities::Extensions::ListExtensions;

void SoldierGatePercent::Declare(engine::TypeBuilder<SoldierGatePercent>& type) {
    type.Field("percentage", &SoldierGatePercent::percentage)
        .Field("extraLevel", &SoldierGatePercent::extraLevel);
}

void AlgoritmLevelBase::Declare(engine::TypeBuilder<AlgoritmLevelBase>& type) {
    type.Field("levelRange", &AlgoritmLevelBase::levelRange)
        .Field("soldierGatePercent", &AlgoritmLevelBase::soldierGatePercent,
               [](const std::vector<SoldierGatePercent>& entries) {
                   for (size_t i = 0; i < entries.size(); ++i) {
                       // Each percentage is checked alone, so a band may add up to more or less
                       // than 100. AssignLevels cuts off the excess and fills a shortfall with the
                       // player's level.
                       if (entries[i].percentage < 0.0f || entries[i].percentage > 100.0f) {
                           return "entry " + std::to_string(i) +
                                  ": percentage must lie within 0 to 100, not " +
                                  std::to_string(entries[i].percentage);
                       }
                       if (entries[i].extraLevel < 0) {
                           return "entry " + std::to_string(i) + ": extraLevel must not be negative";
                       }
                   }
                   return std::string();
               });
}

void SoldierGatesAlgorithm::Declare(engine::TypeBuilder<SoldierGatesAlgorithm>& type) {
    type.Field("algorithmLevelBase", &SoldierGatesAlgorithm::algorithmLevelBase,
               [](const std::vector<AlgoritmLevelBase>& bands) {
                   return bands.empty() ? std::string("needs at least one band") : std::string();
               })
        .Operation("OnLevelStart", &SoldierGatesAlgorithm::OnLevelStart);
}

std::vector<int> SoldierGatesAlgorithm::AssignLevels(int gateCount, int displayedLevel,
                                                     int playerLevel) const {
    std::vector<int> levels;
    // A negative count cast to size_t would become a huge reservation, so it is treated as 0.
    levels.reserve(static_cast<size_t>(gateCount > 0 ? gateCount : 0));
    // 3. The last band, unless an earlier one holds the displayed level.
    const AlgoritmLevelBase* band = algorithmLevelBase.empty() ? nullptr : &algorithmLevelBase.back();
    for (const AlgoritmLevelBase& candidate : algorithmLevelBase) {
        // The upper bound is exclusive: with bands 1 to 10 and 10 to 20, displayed level 10 uses
        // the second. The first match wins.
        if (candidate.levelRange.x <= displayedLevel && displayedLevel < candidate.levelRange.y) {
            band = &candidate;
            break;
        }
    }
    // 5. Each entry takes its share (at least one gate while gates remain), in order.
    if (band != nullptr) {
        for (const SoldierGatePercent& entry : band->soldierGatePercent) {
            // The cast drops the fraction: 30 percent of 7 gates is 2.1 and gives 2, while 10
            // percent is 0.7, gives 0 and is raised to 1 below. An entry of 0 percent is raised
            // too.
            int count = static_cast<int>(entry.percentage * static_cast<float>(gateCount) / 100.0f);
            if (count == 0) {
                count = 1;
            }
            // Earlier entries win when gates run out: for 3 gates and shares of 60, 20, 20 and 20
            // percent, the first three take one each and the fourth gets none.
            for (int given = 0; given < count && static_cast<int>(levels.size()) < gateCount; ++given) {
                levels.push_back(entry.extraLevel);
            }
        }
    }
    // 6. The rest stand at the player's level.
    while (static_cast<int>(levels.size()) < gateCount) {
        // With 7 gates and shares of 30 and 10 percent, 2 + 1 are dealt above and 4 are filled
        // here. This also covers a missing band, so the result has one level for each gate.
        levels.push_back(playerLevel);
    }
    return levels;
}

void SoldierGatesAlgorithm::OnLevelStart() {
    LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    if (level == nullptr) {
        return;
    }
    if (algorithmLevelBase.empty()) {
        engine::Log::Warning(TypeName(),
                             "No level bands: every soldier gate gets the player's soldier level.");
    }
    // 1.
    std::vector<engine::Ref<SoldierGate>>& gates = level->soldierGates;
    // The list is held by reference, so this reorders the level's own gates, not a copy.
    ListExtensions::Shuffle(gates);
    // 2.
    const int playerLevel = engine::Services::Settings().GetInt(DefaultKeys::SoldierLevelKey, 0);
    // 3. to 6.
    const std::vector<int> levels =
        AssignLevels(static_cast<int>(gates.size()), manager->DisplayingLevelIdx(), playerLevel);
    for (size_t i = 0; i < gates.size(); ++i) {
        // An empty reference is skipped but still uses up its level, which keeps the other gates
        // matched to their index.
        if (SoldierGate* gate = gates[i].Get()) {
            gate->UpgradeSoldierLevel(levels[i]);
        }
    }
}

} // namespace Game::Scripts::Gorvane::Gates
