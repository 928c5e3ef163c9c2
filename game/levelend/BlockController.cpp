/*
 * Sets up the level-end wall and later shuts it off. ActivateLevelEnd turns the stored prize index
 * into an entry of the value table and hands each block its row's value, which also restores
 * blocks broken earlier. OnLevelSuccess makes the blocks let shots through, and the next
 * ActivateLevelEnd undoes that, because SetValue clears the flag.
 */
#include "game/levelend/BlockController.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "game/levelend/LevelEndBlock.h"

namespace Game::Scripts::Gorvane::LevelEndControllers {

void BlockController::Declare(engine::TypeBuilder<BlockController>& type) {
    type.Field("blocks", &BlockController::blocks)
        .Field("blockValueSetter", &BlockController::blockValueSetter)
        .Field("dollarBlockTemplate", &BlockController::dollarBlockTemplate)
        .Field("diamondBlockTemplate", &BlockController::diamondBlockTemplate)
        .Field("blocksHolder", &BlockController::blocksHolder)
        .Field("rowCount", &BlockController::rowCount)
        .Field("columnCount", &BlockController::columnCount)
        .Field("rowSpace", &BlockController::rowSpace)
        .Field("diamondStartRowCount", &BlockController::diamondStartRowCount)
        .Operation("ActivateLevelEnd", &BlockController::ActivateLevelEnd)
        .Operation("OnLevelSuccess", &BlockController::OnLevelSuccess);
}

void BlockController::ActivateLevelEnd() {
    const BlockValueSetter* table = blockValueSetter.Get();
    // The column count divides the block index below, so 0 would be a division by zero, and an
    // empty table has no entry to choose. In either case the blocks keep their previous state.
    if (table == nullptr || table->blockItems.empty() || columnCount < 1) {
        engine::Log::Error(TypeName(),
                           "The wall '" + GetGameObject().Name() +
                               "' needs a value table with an entry and a column count of 1 or more");
        return;
    }
    // 1. The entry for the stored prize index.
    const int prize =
        engine::Services::Settings().GetInt(PlimsettGame::Utilities::DefaultKeys::UnreachableModelKey, 0);
    // The index can run past the table once the prizes are used up; the table then answers with
    // its last entry.
    const int entry = table->GetTargetBlockItemIndex(prize);
    // 2. Every block of a row gets that row's value.
    int rowValue = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int index = static_cast<int>(i);
        // A new row starts at each multiple of columnCount: with 3 columns, blocks 0 to 2 are row
        // 0 and block 3 starts row 1. The value is fetched once per row, so a row missing from the
        // table logs one error instead of one per block. It is fetched before the block is tested,
        // so an empty first slot does not leave the row with the previous row's value.
        if (index % columnCount == 0) {
            rowValue = table->GetBlockValue(entry, index / columnCount);
        }
        if (LevelEndBlock* block = blocks[i].Get()) {
            block->SetValue(rowValue);
        }
    }
}

void BlockController::OnLevelSuccess() {
    for (const engine::Ref<LevelEndBlock>& block : blocks) {
        if (LevelEndBlock* live = block.Get()) {
            live->SetIgnoreShooting(true);
        }
    }
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
