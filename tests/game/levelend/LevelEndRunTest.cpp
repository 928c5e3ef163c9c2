/*
 * Moves soldiers into the trigger zones of a level end and checks that the first squad member
 * starts the end run at the line and wins the level at the prize. SetUp loads a level, builds
 * wall, level end and prize area, and calls their load handlers by hand. Tests create soldiers in
 * front of both zones and place them inside one with WalkTo, so the contacts come from the physics
 * step. Recruits outside the squad must trigger nothing, and several soldiers arriving together
 * must count once.
 */
#include "tests/game/levelend/LevelEndFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/GameStart.h"
#include "game/levelend/UnreachableArea.h"
#include "game/squad/Soldier.h"

namespace leveltest {

using Game::Scripts::Gorvane::LevelEndControllers::UnreachableArea;
using Game::Scripts::Gorvane::Soldiers::Soldier;

// A level end whose line lies at z 0 and whose prize area at z 10, and soldiers that walk there.
class LevelEndRunTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        Game::RegisterAllTypes();
        AddContent({});
        manager = StartManager();
        Frame();
        // This channel is not among those the base fixture adds and counts, so it gets its own
        // event and counter here.
        engine::ResourceStore::Get().AddText("OnLevelEndStart", R"({ "type": "GameEvent" })");
        endStart = engine::ResourceStore::Get().Find<GameEvent>("OnLevelEndStart");
        endStart->RegisterListener(&endStarts);
        BuildWall(1, 1, {{10}});
        // The wall is moved far behind the prize, so no soldier meets a block in these tests.
        wall->GetGameObject().GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
        levelEnd = BuildLevelEnd({1, 2});
        levelEnd->onLevelEndStart = endStart;
        auto* line = levelEnd->GetGameObject().AddComponent<engine::BoxCollider>();
        line->SetIsTrigger(true);
        // The line is 0.6 deep around z 0, so it reaches from -0.3 to 0.3.
        line->SetSize({10.0f, 3.0f, 0.6f});
        engine::GameObject* prize = engine::GameObject::Create("Prize");
        prize->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        area = prize->AddComponent<UnreachableArea>();
        area->levelEnd = levelEnd;
        auto* zone = prize->AddComponent<engine::BoxCollider>();
        zone->SetIsTrigger(true);
        // The prize zone covers z 9.25 to 10.75, well clear of the line.
        zone->SetSize({10.0f, 3.0f, 1.5f});
        levelEnd->OnLevelLoad();
        area->OnLevelLoad();
        Frame();
    }

    // Soldiers start at z -3, outside both zones, so a contact needs a later move. Without
    // JoinTheTeam the soldier stays a recruit.
    Soldier* MakeSoldier(float x, bool inTeam) {
        engine::GameObject* object = engine::GameObject::Create("Soldier");
        object->GetTransform().SetPosition({x, 0.5f, -3.0f});
        object->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* soldier = object->AddComponent<Soldier>();
        if (inTeam) {
            soldier->JoinTheTeam();
        }
        return soldier;
    }

    // Places the soldiers at z in one jump, so they do not pass through what lies between: going
    // from -3 to 10 leaves out the line at 0.
    static void WalkTo(const std::vector<Soldier*>& soldiers, float z) {
        // Gives new soldiers a frame at their starting place, so the jump afterwards is seen as
        // entering the zone.
        Frame();
        for (Soldier* soldier : soldiers) {
            const engine::Vector3 at = soldier->GetTransform().Position();
            soldier->GetTransform().SetPosition({at.x, at.y, z});
        }
        Frame();
    }

    LevelManager* manager = nullptr;
    GameEvent* endStart = nullptr;
    RaiseCounter endStarts;
    LevelEnd* levelEnd = nullptr;
    UnreachableArea* area = nullptr;
};

TEST_F(LevelEndRunTest, TheFirstSquadSoldierOverTheLineStartsTheRunOnce) {
    Soldier* recruit = MakeSoldier(0.0f, false);
    WalkTo({recruit}, 0.0f);
    EXPECT_EQ(endStarts.count, 0);
    EXPECT_FALSE(levelEnd->LevelEndDidStart());

    // Both enter in the same frame, yet the event may be raised once.
    WalkTo({MakeSoldier(-1.0f, true), MakeSoldier(1.0f, true)}, 0.0f);
    EXPECT_EQ(endStarts.count, 1);
    EXPECT_TRUE(levelEnd->LevelEndDidStart());
    // A latecomer finds the run already started.
    WalkTo({MakeSoldier(2.0f, true)}, 0.0f);
    EXPECT_EQ(endStarts.count, 1);
    // The next level start arms the line again.
    levelEnd->OnLevelStart();
    EXPECT_FALSE(levelEnd->LevelEndDidStart());
}

TEST_F(LevelEndRunTest, TheFirstSquadSoldierAtThePrizeWinsAndMovesOnToTheNextPrize) {
    WalkTo({MakeSoldier(0.0f, false)}, 10.0f);
    // A recruit at the prize leaves the level as it was.
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);

    WalkTo({MakeSoldier(-1.0f, true), MakeSoldier(1.0f, true)}, 10.0f);
    // The level was never started by a touch, so a win is accepted from Loaded as well.
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Succeed);
    EXPECT_EQ(raises["OnLevelSuccess"].count, 1);
    // Two soldiers arrived together; counting both would have stored 2.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), 1);
    EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey), 1);
    // The progress has been saved, not merely set in memory.
    EXPECT_FALSE(Settings().HasUnsavedChanges());
    WalkTo({MakeSoldier(2.0f, true)}, 10.0f);
    EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), 1);
    EXPECT_EQ(raises["OnLevelSuccess"].count, 1);
}

} // namespace leveltest
