/*
 * Builds the end of a level from code, so that tests need no content files for it. BuildWall makes
 * the value table, the wall controller and its blocks, and keeps the wall for later; BuildLevelEnd
 * then hangs prizes on a level end that points at that wall, so it has to come second. Both rely
 * on the runtime that the base fixture sets up. The built objects belong to the runtime and its
 * resource store, and the fixture holds plain pointers to them.
 */
#pragma once

#include "tests/game/levels/LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "framework/core/DefaultKeys.h"
#include "game/levelend/BlockController.h"
#include "game/levelend/BlockValueSetter.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndBlock.h"

#include <memory>
#include <vector>

namespace leveltest {

using Game::Scripts::Gorvane::LevelEndControllers::BlockController;
using Game::Scripts::Gorvane::LevelEndControllers::BlockItem;
using Game::Scripts::Gorvane::LevelEndControllers::BlockValueSetter;
using Game::Scripts::Gorvane::LevelEndControllers::LevelEnd;
using Game::Scripts::Gorvane::LevelEndControllers::LevelEndBlock;
using Game::Scripts::Gorvane::LevelEndControllers::UnreachableInfo;
using PlimsettGame::Utilities::DefaultKeys;

// A level end built in code: a wall of rows x columns blocks with a value table, and prizes.
class LevelEndFixture : public LevelFixture {
protected:
    // Each inner list of the table belongs to one prize and holds one value per row, so {{10, 20},
    // {15, 30}} gives the second row 20 for prize 0 and 30 for prize 1. The table may be shorter
    // than the wall. Tests call ActivateLevelEnd afterwards to bring these values into the blocks.
    void BuildWall(int rows, int columns, std::vector<std::vector<int>> table) {
        auto setter = std::make_unique<BlockValueSetter>();
        for (std::vector<int>& damages : table) {
            setter->blockItems.push_back(BlockItem{std::move(damages)});
        }
        // The store takes over the table, and the pointer it returns is kept for the tests.
        values =
            static_cast<BlockValueSetter*>(engine::ResourceStore::Get().Add("Values", std::move(setter)));
        engine::GameObject* wallObject = engine::GameObject::Create("Wall");
        wall = wallObject->AddComponent<BlockController>();
        wall->blockValueSetter = values;
        wall->columnCount = columns;
        wall->rowCount = rows;
        // Blocks are added row by row: with 3 columns, blocks 0 to 2 form row 0 and block 3 opens
        // row 1.
        for (int i = 0; i < rows * columns; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Block", &wallObject->GetTransform());
            auto* block = object->AddComponent<LevelEndBlock>();
            auto* collider = object->AddComponent<engine::BoxCollider>();
            // A trigger reports contact without pushing anything back.
            collider->SetIsTrigger(true);
            block->boxCollider = collider;
            block->blockModel = engine::GameObject::Create("Model", &object->GetTransform());
            block->moneyObject = engine::GameObject::Create("Money", &object->GetTransform());
            block->valueTextMesh = engine::GameObject::Create("Value", &object->GetTransform())
                                       ->AddComponent<engine::TextMesh>();
            wall->blocks.emplace_back(block);
        }
        // One frame passes before a test touches the new components.
        Frame();
    }

    // The index is not checked, so it must stay below rows x columns.
    LevelEndBlock* Block(size_t index) const { return wall->blocks[index].Get(); }
    static std::string Label(const LevelEndBlock& block) { return block.valueTextMesh.Get()->Text(); }

    // Makes one prize per entry, in order; the position in the list is the prize index that the
    // settings store. Before BuildWall has run, the wall passed on here would be null.
    LevelEnd* BuildLevelEnd(const std::vector<int>& soldierLevels) {
        engine::GameObject* object = engine::GameObject::Create("LevelEnd");
        auto* levelEnd = object->AddComponent<LevelEnd>();
        levelEnd->blockController = wall;
        for (const int level : soldierLevels) {
            engine::GameObject* model = engine::GameObject::Create("Prize", &object->GetTransform());
            levelEnd->unreachableInfos.push_back(UnreachableInfo{model, level});
        }
        return levelEnd;
    }

    // Reads the model's own active flag, which leaves the state of its parents out.
    static bool Shown(const LevelEnd& levelEnd, size_t prize) {
        return levelEnd.unreachableInfos[prize].model.Get()->ActiveSelf();
    }

    BlockValueSetter* values = nullptr;
    BlockController* wall = nullptr;
};

} // namespace leveltest
