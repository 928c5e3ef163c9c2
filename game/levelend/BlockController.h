#pragma once

#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "game/levelend/BlockValueSetter.h"

#include <vector>

namespace Game::Scripts::Gorvane::LevelEndControllers {

class LevelEndBlock;

// The level-end wall: writes every block's value for the current prize at level start and makes
// the blocks ignore shots once the level is won.
class BlockController final : public engine::Component {
public:
    // Every block of the wall, row by row, columnCount blocks per row, the first row first.
    std::vector<engine::Ref<LevelEndBlock>> blocks;
    engine::Ref<BlockValueSetter> blockValueSetter;
    // How the wall was laid out; play reads only columnCount.
    engine::Ref<engine::Template> dollarBlockTemplate;
    engine::Ref<engine::Template> diamondBlockTemplate;
    engine::Ref<engine::Transform> blocksHolder;
    int rowCount = 0;
    int columnCount = 1;
    float rowSpace = 0.0f;
    int diamondStartRowCount = 0;

    void ActivateLevelEnd();
    void OnLevelSuccess();

    static void Declare(engine::TypeBuilder<BlockController>& type);
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
