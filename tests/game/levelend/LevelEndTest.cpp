/*
 * Checks the rules of the level end by calling blocks, wall, level end and level manager directly,
 * without soldiers or projectiles. The first tests follow a block's value from the table through
 * shots to breaking and standing up again. The later ones follow the stored prize index and
 * soldier level, which carry progress from one level to the next, and how a win saves them
 * together with the level progress. The last test loads content and expects too weak a weapon to
 * be reported.
 */
#include "tests/game/levelend/LevelEndFixture.h"

#include "engine/data/ContentError.h"
#include "game/GameStart.h"

namespace leveltest {

TEST_F(LevelEndFixture, EveryBlockOfARowGetsThatRowsValueForTheStoredPrize) {
    AddContent({});
    StartManager();
    // Two prizes with a value for each of the three rows.
    BuildWall(3, 3, {{10, 20, 40}, {15, 30, 60}});
    const struct {
        int storedPrize;
        // A stored prize outside the table is held at its nearest end: 7 uses the last list and -2
        // the first.
        std::vector<int> rowValues;
    } cases[] = {{0, {10, 20, 40}}, {1, {15, 30, 60}}, {7, {15, 30, 60}}, {-2, {10, 20, 40}}};
    for (const auto& c : cases) {
        // Activation reads the stored prize afresh, so one wall can serve all four cases.
        Settings().SetInt(DefaultKeys::UnreachableModelKey, c.storedPrize);
        wall->ActivateLevelEnd();
        for (size_t i = 0; i < 9; ++i) {
            // Three blocks share a row, so blocks 3 to 5 give i / 3 = 1 and expect the second
            // value.
            const int expected = c.rowValues[i / 3];
            EXPECT_EQ(Block(i)->value, expected) << "prize " << c.storedPrize << " block " << i;
            EXPECT_EQ(Label(*Block(i)), std::to_string(expected));
        }
    }
}

TEST_F(LevelEndFixture, AShortValueTableLeavesBlocksThatTheFirstShotBreaks) {
    AddContent({});
    StartManager();
    // Two rows but one value: blocks 0 and 1 get 10, and nothing is left for the second row.
    BuildWall(2, 2, {{10}});
    wall->ActivateLevelEnd();
    EXPECT_EQ(Block(1)->value, 10);
    // A row without an entry gets 0 instead of a read past the end of the list.
    EXPECT_EQ(Block(2)->value, 0);
    // Even the weakest whole damage takes a block at 0 below zero.
    Block(2)->Shot(1.0f);
    EXPECT_TRUE(Block(2)->IsBroken());
}

TEST_F(LevelEndFixture, ShotsCountWholeDamageAndTheBlockBreaksOnce) {
    AddContent({});
    StartManager();
    BuildWall(1, 1, {{10}});
    wall->ActivateLevelEnd();
    LevelEndBlock& block = *Block(0);
    // Damage 3.7 counts as 3 per shot, so 10 goes to 7, 4 and 1. Adding up the fractions would
    // give other labels.
    for (const char* shown : {"7", "4", "1"}) {
        block.Shot(3.7f);
        EXPECT_EQ(Label(block), shown);
        EXPECT_FALSE(block.IsBroken());
    }
    block.Shot(3.7f);
    // 1 - 3 = -2. The value is not held at 0, and any value of 0 or less means broken.
    EXPECT_EQ(Label(block), "-2");
    EXPECT_TRUE(block.IsBroken());
    EXPECT_FALSE(block.blockModel.Get()->ActiveSelf());
    // With its collider off, the broken block no longer stands in the way of later contacts.
    EXPECT_FALSE(block.boxCollider.Get()->Enabled());
    // A second hit in the same step finds it broken: the value (and the payment) stay.
    block.Shot(3.7f);
    EXPECT_EQ(block.value, -2);
    // The next level start stands it up again.
    block.SetValue(5);
    EXPECT_FALSE(block.IsBroken());
    EXPECT_TRUE(block.blockModel.Get()->ActiveSelf());
    EXPECT_TRUE(block.boxCollider.Get()->Enabled());
}

TEST_F(LevelEndFixture, AfterTheWinEveryBlockIgnoresShotsUntilTheNextStart) {
    AddContent({});
    StartManager();
    BuildWall(1, 2, {{10}});
    wall->ActivateLevelEnd();
    // The win reaches the blocks through the wall, so both of them are checked.
    wall->OnLevelSuccess();
    EXPECT_TRUE(Block(0)->IgnoreShooting());
    EXPECT_TRUE(Block(1)->IgnoreShooting());
    // Activating again is what ends the ignoring; a new wall is not needed.
    wall->ActivateLevelEnd();
    EXPECT_FALSE(Block(0)->IgnoreShooting());
}

TEST_F(LevelEndFixture, TheScalePulseGrowsAndReturnsToTheRestScale) {
    AddContent({});
    StartManager();
    BuildWall(1, 1, {{10}});
    LevelEndBlock& block = *Block(0);
    block.SetValue(10);
    // One hit both lowers the value and starts the pulse.
    block.TakeDamage(1.0f);
    // Nine frames are 0.15 s, when the scale is close to its peak of 1.25.
    for (int i = 0; i < 9; ++i) {
        Frame();
    }
    EXPECT_NEAR(block.GetTransform().LocalScale().x, 1.25f, 0.01f);
    // Twelve more frames make 0.35 s in total, by when the pulse is over.
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    // The tolerance is far tighter than at the peak, because a small leftover would add up over
    // many hits.
    EXPECT_NEAR(block.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(block.value, 9);
}

TEST_F(LevelEndFixture, EachPrizeGrantsItsLevelAndTheLastGrantsTheSecondToLasts) {
    AddContent({});
    StartManager();
    BuildWall(1, 1, {{10}});
    // The prizes carry the levels 1, 2 and 3 at the indices 0, 1 and 2.
    LevelEnd* levelEnd = BuildLevelEnd({1, 2, 3});
    const struct {
        int soldierLevel;
        int nextPrize;
    } reaches[] = {{1, 1}, {2, 2}, {2, 3}};
    for (const auto& expected : reaches) {
        // Each pass plays one level. The stored index alone carries the progress over, so the
        // order of the passes matters.
        levelEnd->OnLevelLoad();
        levelEnd->ReachedUnreachableModel();
        EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey), expected.soldierLevel);
        EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), expected.nextPrize);
    }
    // The stored index is now 3, which matches no prize, so no model is shown.
    levelEnd->OnLevelLoad();
    EXPECT_FALSE(Shown(*levelEnd, 0));
    EXPECT_FALSE(Shown(*levelEnd, 1));
    EXPECT_FALSE(Shown(*levelEnd, 2));
    // Going back to a valid index shows that one prize again and hides the others.
    Settings().SetInt(DefaultKeys::UnreachableModelKey, 1);
    levelEnd->OnLevelLoad();
    EXPECT_TRUE(Shown(*levelEnd, 1));
    EXPECT_FALSE(Shown(*levelEnd, 0));
}

TEST_F(LevelEndFixture, TheStoredSoldierLevelNeverGoesDown) {
    AddContent({});
    StartManager();
    BuildWall(1, 1, {{10}});
    LevelEnd* levelEnd = BuildLevelEnd({1, 2, 3});
    Settings().SetInt(DefaultKeys::SoldierLevelKey, 4);
    levelEnd->OnLevelLoad();
    levelEnd->ReachedUnreachableModel();
    // The prize offers level 1, but the higher stored 4 is kept.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey), 4);
    // The prize index advances even when the level gains nothing.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), 1);
}

TEST_F(LevelEndFixture, AWonLevelStoresItsWholeStepInOneSave) {
    AddContent({});
    // Stored before the manager starts, because that is when it reads its progress: index 1 is
    // shown as level 2.
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 1);
    Settings().SetInt(LevelManager::DisplayingLevelKey, 2);
    LevelManager* manager = StartManager();
    Frame();
    BuildWall(1, 1, {{10}});
    LevelEnd* levelEnd = BuildLevelEnd({1, 2, 3});
    levelEnd->OnLevelLoad();
    // The prize has to be reached before the win, so that one save covers both.
    levelEnd->ReachedUnreachableModel();
    manager->SuccessCurrentLevel();
    // Killed on the success panel now, the game goes on with the next level and the next prize.
    EXPECT_FALSE(Settings().HasUnsavedChanges());
    EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), 1);
    EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey), 1);
    // The win itself stores the next index and number, without waiting for LoadNextLevel.
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 2);
    EXPECT_EQ(Settings().GetInt(LevelManager::DisplayingLevelKey), 3);
    EXPECT_EQ(manager->DisplayingLevelIdx(), 2); // the panel still shows the level won
    EXPECT_EQ(manager->WonLevelCount(), 1);
    // A second success of the same level and the next button advance nothing more.
    manager->SuccessCurrentLevel();
    manager->LoadNextLevel();
    // The manager catches up with the stored index 2; advancing once more would give 3.
    EXPECT_EQ(manager->CurrentLevelIdx(), 2);
    EXPECT_EQ(manager->DisplayingLevelIdx(), 3);
    EXPECT_EQ(Settings().GetInt(LevelManager::DisplayingLevelKey), 3);
    EXPECT_EQ(manager->WonLevelCount(), 1);
}

TEST_F(LevelEndFixture, APrizeReachedAfterTheWinIsNotStoredApartFromIt) {
    AddContent({});
    LevelManager* manager = StartManager();
    Frame();
    BuildWall(1, 1, {{10}});
    LevelEnd* levelEnd = BuildLevelEnd({1, 2});
    levelEnd->OnLevelLoad();
    manager->SuccessCurrentLevel();
    // This is the reverse order: the level is already won and saved when the prize is reached.
    levelEnd->ReachedUnreachableModel();
    // The index stays at 0, and nothing is left waiting for a later save.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::UnreachableModelKey), 0);
    EXPECT_FALSE(Settings().HasUnsavedChanges());
}

TEST_F(LevelEndFixture, ContentRefusesShotsTooWeakToLowerABlock) {
    Game::RegisterAllTypes();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    // A damage of 0.5 has a whole part of 0, so such a shot would leave a block's value unchanged.
    store.AddText("WeakSoldier", R"({ "type": "Template", "root": { "name": "WeakSoldier", "components": [
        { "type": "ShootMechanism", "fields": { "damage": 0.5 } } ] } })");
    // Damage 1 is the smallest that lowers a block, and it must pass.
    store.AddText("Soldier", R"({ "type": "Template", "root": { "name": "Soldier", "components": [
        { "type": "ShootMechanism", "fields": { "damage": 1 } } ] } })");
    const std::vector<engine::ContentError>& errors = store.LoadAll();
    // Exactly one error means that the stronger soldier was accepted. Later checks read entry 0,
    // so the test stops here if the count is wrong.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].object, "WeakSoldier");
    EXPECT_EQ(errors[0].field, "ShootMechanism.damage");
}

} // namespace leveltest
