#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/gates/AlgoritmLevelBase.h"

#include <vector>

namespace Game::Scripts::Gorvane::Gates {

// Decides at level start which soldier level stands in each of the level's soldier gates: the
// gates are shuffled, the band of the displayed level number gives authored shares of them
// their authored levels, and every other gate gets the player's soldier level.
class SoldierGatesAlgorithm final : public engine::Component {
public:
    std::vector<AlgoritmLevelBase> algorithmLevelBase;

    void OnLevelStart();

    // The soldier level for each of `gateCount` gates, in the (already shuffled) gate order.
    std::vector<int> AssignLevels(int gateCount, int displayedLevel, int playerLevel) const;

    static void Declare(engine::TypeBuilder<SoldierGatesAlgorithm>& type);
};

} // namespace Game::Scripts::Gorvane::Gates
