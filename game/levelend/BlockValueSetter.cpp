/*
 * Looks up block values in two steps: a prize index is first limited to an existing entry, then
 * that entry is read by row. The first step adjusts bad indexes silently, while the second reports
 * them and returns 0.
 */
#include "game/levelend/BlockValueSetter.h"

#include "engine/core/Log.h"

#include <string>

namespace Game::Scripts::Gorvane::LevelEndControllers {

void BlockValueSetter::Declare(engine::TypeBuilder<BlockValueSetter>& type) {
    type.Field("blockItems", &BlockValueSetter::blockItems);
}

int BlockValueSetter::GetTargetBlockItemIndex(int levelEndModelIndex) const {
    const int count = static_cast<int>(blockItems.size());
    // With 4 entries, index 2 stays 2 and index 6 becomes 3. An empty table turns index 0 into -1,
    // which GetBlockValue rejects.
    if (levelEndModelIndex >= count) {
        return count - 1;
    }
    // A corrupt stored index below 0 plays the first prize's wall.
    return levelEndModelIndex < 0 ? 0 : levelEndModelIndex;
}

int BlockValueSetter::GetBlockValue(int targetBlockItemIndex, int step) const {
    if (targetBlockItemIndex < 0 || targetBlockItemIndex >= static_cast<int>(blockItems.size())) {
        engine::Log::Error(TypeName(),
                           "No block item " + std::to_string(targetBlockItemIndex) + " in '" + Name() + "'");
        return 0;
    }
    const std::vector<int>& damages = blockItems[static_cast<size_t>(targetBlockItemIndex)].damages;
    // Entries may have different lengths, so the row is checked against this entry's own list.
    // Unlike the prize index, a row past the end does not reuse the last value.
    if (step < 0 || step >= static_cast<int>(damages.size())) {
        engine::Log::Error(TypeName(), "Block item " + std::to_string(targetBlockItemIndex) + " of '" +
                                           Name() + "' has no value for row " + std::to_string(step));
        return 0;
    }
    return damages[static_cast<size_t>(step)];
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
