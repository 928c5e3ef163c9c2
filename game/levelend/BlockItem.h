#pragma once

#include "engine/data/TypeBuilder.h"

#include <vector>

namespace Game::Scripts::Gorvane::LevelEndControllers {

// The wall's values for one prize: the value of each row, the first row first.
struct BlockItem {
    std::vector<int> damages;

    static void Declare(engine::TypeBuilder<BlockItem>& type) { type.Field("damages", &BlockItem::damages); }
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
