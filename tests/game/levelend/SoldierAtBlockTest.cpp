/*
 * Checks what happens when squad soldiers run into a block and how a prize treats the level the
 * squad is built at. SetUp stores a squad, loads and starts the level, and puts up one block with
 * its collider and model. The tests call the block's trigger handler directly, so no soldier has
 * to move and each contact happens at a chosen moment.
 */
#include "tests/game/squad/TeamFixture.h"

#include "engine/physics/SphereCollider.h"
#include "framework/core/DefaultKeys.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndBlock.h"

namespace squadtest {

using Game::Scripts::Gorvane::LevelEndControllers::LevelEnd;
using Game::Scripts::Gorvane::LevelEndControllers::LevelEndBlock;
using Game::Scripts::Gorvane::LevelEndControllers::UnreachableInfo;
using PlimsettGame::Utilities::DefaultKeys;

// A started level with a squad of two main soldiers and one standing block of value 5.
class SoldierAtBlockTest : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        // Stored ahead of Load, so the squad is there when the level begins.
        Saves().SetIntList(DefaultKeys::SoldierCountKey, {0, 1});
        Load();
        Level_()->OnFirstTouch();
        engine::GameObject* object = engine::GameObject::Create("Block");
        block = object->AddComponent<LevelEndBlock>();
        block->boxCollider = object->AddComponent<engine::BoxCollider>();
        block->blockModel = engine::GameObject::Create("Model", &object->GetTransform());
        Frame();
        // Only a standing block kills, so it gets a value above 0.
        block->SetValue(5);
        for (int i = 0; i < team->SoldierCount(); ++i) {
            // Collider i belongs to soldier i as numbered now. The squad renumbers when a soldier
            // dies, but this list does not.
            colliders.push_back(team->SoldierAt(i)->GetGameObject().AddComponent<engine::SphereCollider>());
        }
    }

    LevelEndBlock* block = nullptr;
    std::vector<engine::SphereCollider*> colliders;
};

TEST_F(SoldierAtBlockTest, SoldiersDieAtStandingBlocksAndTheLastOneSpentWinsTheLevel) {
    // The reference turns null once the soldier is destroyed, so it can still be asked afterwards;
    // a plain pointer could not.
    const engine::Ref<Soldier> first = team->SoldierAt(0);
    block->OnTriggerEnter(*colliders[0]);
    EXPECT_TRUE(first.Get()->DidDead());
    // The dead soldier leaves the count at once, although its object stays for a while.
    EXPECT_EQ(team->SoldierCount(), 1);
    // One soldier is still alive, so the level goes on.
    EXPECT_EQ(Level_()->state, Level::State::Started);
    // 2.9 s and then 0.2 s more put the checks just before and just after the 3 s mark.
    Seconds(2.9f);
    EXPECT_NE(first.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(first.Get(), nullptr); // removed 3 s after it died

    // A broken block kills no one, even in the step it broke in.
    block->Shot(5.0f);
    block->OnTriggerEnter(*colliders[1]);
    EXPECT_EQ(team->SoldierCount(), 1);
    // Standing again, the same block kills the same soldier that it spared a moment ago.
    block->SetValue(5);
    block->OnTriggerEnter(*colliders[1]);
    EXPECT_EQ(team->SoldierCount(), 0);
    // Losing the last soldier at a block is a win here, not a failure.
    EXPECT_EQ(Level_()->state, Level::State::Succeed);
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 1);
}

TEST_F(SoldierAtBlockTest, APrizeNeverLowersTheLevelTheSquadIsBuiltAt) {
    // Nothing stored yet: the squad is built at its authored start level 1.
    engine::GameObject* object = engine::GameObject::Create("LevelEnd");
    auto* levelEnd = object->AddComponent<LevelEnd>();
    // Two prizes are needed: the first is then not the last, so its own level 0 is what it offers.
    // Their models are left empty.
    levelEnd->unreachableInfos = {UnreachableInfo{{}, 0}, UnreachableInfo{{}, 2}};
    levelEnd->ReachedUnreachableModel();
    // The default of -1 shows that a value was really written: the larger of the squad's level 1
    // and the offered 0.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey, -1), 1);
}

} // namespace squadtest
