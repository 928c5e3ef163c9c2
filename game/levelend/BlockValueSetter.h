#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"
#include "game/levelend/BlockItem.h"

#include <vector>

namespace Game::Scripts::Gorvane::LevelEndControllers {

// The value table of the level-end wall: one entry per prize index, the last one serving every
// higher index.
class BlockValueSetter final : public engine::DataAsset {
public:
    std::vector<BlockItem> blockItems;

    // The entry for a prize index: the index itself, or the last entry past the table's end.
    int GetTargetBlockItemIndex(int levelEndModelIndex) const;
    // The value of row `step` of entry `targetBlockItemIndex`; 0 (with an error line) outside the
    // table, so broken content leaves a block that the first shot breaks.
    int GetBlockValue(int targetBlockItemIndex, int step) const;

    static void Declare(engine::TypeBuilder<BlockValueSetter>& type);
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
