#pragma once

#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace Game::Scripts::Gorvane::Gates {

// A share of a level's soldier gates and the soldier level placed in them.
struct SoldierGatePercent {
    float percentage = 0.0f; // 0 to 100
    int extraLevel = 0;      // the soldier level itself, not an amount added

    static void Declare(engine::TypeBuilder<SoldierGatePercent>& type);
};

// A band of displayed level numbers, x <= level < y, and its entries in the order applied.
struct AlgoritmLevelBase {
    engine::Vector2Int levelRange;
    std::vector<SoldierGatePercent> soldierGatePercent;

    static void Declare(engine::TypeBuilder<AlgoritmLevelBase>& type);
};

} // namespace Game::Scripts::Gorvane::Gates
