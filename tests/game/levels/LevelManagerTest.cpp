/*
 * Checks how the level manager picks the level to play, stores progress and guards the states of a
 * level. Most tests add content, put progress into the settings and then start the manager, since
 * it reads the stored values at that point. Two values run side by side: an index from 0 that
 * selects the level and a number from 1 that is shown and that decides on boost levels. The last
 * tests look at the order of events when levels are replaced or finished.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/core/Time.h"

#include <limits>

namespace leveltest {

TEST_F(LevelFixture, FirstLaunchLoadsOrderedEntryZeroAsLevelOne) {
    AddContent({});
    LevelManager* manager = StartManager();
    EXPECT_EQ(CurrentName(), "L1");
    EXPECT_EQ(manager->DisplayingLevelIdx(), 1);
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey, -1), 0);
    EXPECT_FALSE(Settings().HasUnsavedChanges());
    // The level starts only after LoadLevel returned: loaded on the next frame start.
    Frame();
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);
    // The start has loaded one level, not two.
    EXPECT_EQ(raises["OnLevelLoad"].count, 1);
}

TEST_F(LevelFixture, LoadNextLevelAdvancesAndSavesBothKeys) {
    Catalogue catalogue;
    // Six ordered entries, so that index 5 is still inside the list; L1 appears again at its end.
    catalogue.sorted = {"L1", "L2", "L3", "R1", "R2", "L1"};
    AddContent(catalogue);
    // Index 4 goes with level number 5, the usual distance of one.
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 4);
    Settings().SetInt(LevelManager::DisplayingLevelKey, 5);
    LevelManager* manager = StartManager();
    EXPECT_EQ(CurrentName(), "R2");
    manager->LoadNextLevel();
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 5);
    EXPECT_EQ(Settings().GetInt(LevelManager::DisplayingLevelKey), 6);
    EXPECT_EQ(manager->CurrentLevelIdx(), 5);
    EXPECT_EQ(manager->DisplayingLevelIdx(), 6);
    // Index 5 is the repeated L1. Had the list ended before it, a level would have been drawn
    // instead.
    EXPECT_EQ(CurrentName(), "L1");
    EXPECT_FALSE(Settings().HasUnsavedChanges());
}

TEST_F(LevelFixture, PastTheOrderedListLevelsAreDrawnWithoutRepeatingTheReplacedOne) {
    AddContent({});
    // The ordered list has the indices 0 to 2, so 3 is the first one beyond it.
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 3);
    LevelManager* manager = StartManager();
    EXPECT_TRUE(manager->IsLevelRandomly());
    std::string previous = CurrentName();
    EXPECT_TRUE(previous == "R1" || previous == "R2");
    // With two templates in the pool the draws have to alternate. Ten rounds make it very unlikely
    // that free draws would pass by luck.
    for (int i = 0; i < 10; ++i) {
        manager->LoadNextLevel();
        const std::string now = CurrentName();
        EXPECT_NE(now, previous);
        previous = now;
    }
}

TEST_F(LevelFixture, AnEmptyRandomPoolDrawsFromTheWholeCatalogue) {
    Catalogue catalogue;
    // With no random levels listed, the draw has nothing to take and must turn to the full list.
    catalogue.random = {};
    catalogue.all = {"L1", "L2", "L3", "R1"};
    AddContent(catalogue);
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 7);
    StartManager();
    // Which level comes is left open; it matters that there is one.
    EXPECT_FALSE(CurrentName().empty());
}

TEST_F(LevelFixture, APoolOfOnlyTheReplacedTemplateReplaysIt) {
    Catalogue catalogue;
    // Leaving out the replaced level would empty this pool, so the repeat has to be allowed here.
    catalogue.random = {"R1"};
    AddContent(catalogue);
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 3);
    LevelManager* manager = StartManager();
    manager->LoadNextLevel();
    EXPECT_EQ(CurrentName(), "R1");
}

TEST_F(LevelFixture, BoostLevelsReplaceEveryNthDisplayedLevel) {
    struct Case {
        int every;
        int displayed;
        bool boost;
    };
    // With 5, the levels 5, 10 and 15 are boost levels and 6 is not, as 6 % 5 = 1. 0 switches them
    // off. The sign is ignored, so -1 acts like 1, which fits every level.
    const Case cases[] = {{5, 5, true},  {5, 10, true}, {5, 15, true}, {5, 6, false},
                          {0, 5, false}, {-1, 7, true}, {1, 3, true}};
    for (const Case& c : cases) {
        // gtest has already run SetUp once, so each case first takes down what is there and then
        // builds a fresh game.
        TearDown();
        SetUp();
        Catalogue catalogue;
        catalogue.boostEvery = c.every;
        AddContent(catalogue);
        // The shown number decides here; the index is left unset.
        Settings().SetInt(LevelManager::DisplayingLevelKey, c.displayed);
        StartManager();
        EXPECT_EQ(CurrentName() == "B1", c.boost) << "every " << c.every << " at " << c.displayed;
    }
}

TEST_F(LevelFixture, StoredProgressOutsideWhatTheGameCanUseIsClampedWithAWarning) {
    struct Case {
        int storedIndex;
        int storedNumber;
        // An index has no upper end at the length of the list: 99999 is kept and leads to a drawn
        // level.
        int index;  // as played
        // The lowest number shown is 1, so both -7 and 0 become 1.
        int number; // as shown, then after the next level
        int nextNumber;
    };
    // The largest int in both values must be held at the limit, where the next level leaves the
    // number unchanged instead of overflowing.
    const Case cases[] = {
        {99999, -7, 99999, 1, 2},
        {-3, 0, 0, 1, 2},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), LevelManager::MaxStoredLevel,
         LevelManager::MaxStoredLevel, LevelManager::MaxStoredLevel},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        AddContent({});
        Settings().SetInt(LevelManager::CurrentLevelIndexKey, c.storedIndex);
        Settings().SetInt(LevelManager::DisplayingLevelKey, c.storedNumber);
        // Has to exist before the manager starts, because the warning is logged during the start.
        engine::LogCapture capture;
        LevelManager* manager = StartManager();
        EXPECT_EQ(manager->CurrentLevelIdx(), c.index) << c.storedIndex;
        EXPECT_EQ(manager->DisplayingLevelIdx(), c.number) << c.storedNumber;
        // One bad value is enough: in the first case the index is fine and the number alone causes
        // the warning.
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "outside what the game can use"))
            << c.storedIndex;
        manager->LoadNextLevel();
        EXPECT_EQ(manager->DisplayingLevelIdx(), c.nextNumber) << "never past the limit, never negative";
        // The stored number must agree with the one in memory.
        EXPECT_EQ(Settings().GetInt(LevelManager::DisplayingLevelKey), c.nextNumber);
        EXPECT_GE(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 0);
    }
}

TEST_F(LevelFixture, TheSmallestBoostIntervalActsLikeItsSize) {
    Catalogue catalogue;
    // The smallest int has no positive counterpart in the same type, so turning its sign in int
    // would overflow.
    catalogue.boostEvery = std::numeric_limits<int>::min();
    AddContent(catalogue);
    StartManager(); // level 1 is no whole multiple of 2^31
    EXPECT_NE(CurrentName(), "B1");
}

TEST_F(LevelFixture, TheRemoteSwitchPlaysTheAlternativeLevelEveryTime) {
    AddContent({});
    // The game settings leave their own switch off, so the remote value alone brings in the
    // alternative level.
    Remote().SetBool("remote_is_active", true);
    LevelManager* manager = StartManager();
    EXPECT_EQ(CurrentName(), "New");
    manager->LoadNextLevel();
    EXPECT_EQ(CurrentName(), "New");
    // Progress goes on counting while the alternative level is played.
    EXPECT_EQ(manager->DisplayingLevelIdx(), 2);
    // Read afresh: switching it off takes effect at the next load.
    Remote().SetBool("remote_is_active", false);
    manager->LoadNextLevel();
    // Two loads have taken the index from 0 to 2, and that entry is L3.
    EXPECT_EQ(CurrentName(), "L3");
}

TEST_F(LevelFixture, StateGuardsRaiseEachChannelOnce) {
    AddContent({});
    LevelManager* manager = StartManager();
    Frame();
    Level* level = manager->CurrentLevel();
    ASSERT_NE(level, nullptr);
    level->OnFirstTouch();
    // The first touch moved the level from Loaded to Started, so a second one finds nothing to do.
    level->OnFirstTouch();
    EXPECT_EQ(level->state, Level::State::Started);
    EXPECT_EQ(raises["OnLevelStart"].count, 1);
    manager->SuccessCurrentLevel();
    // A level that is already won cannot be won again, so the event is not raised twice.
    manager->SuccessCurrentLevel();
    EXPECT_EQ(raises["OnLevelSuccess"].count, 1);
    level->OnFirstTouch(); // not Loaded any more: nothing
    EXPECT_EQ(level->state, Level::State::Succeed);

    level->hasLevelBeforeFail = false;
    // A late request to begin failing must change neither the state nor the counts of a won level.
    manager->StartCurrentLevelBeforeFail();
    EXPECT_EQ(level->state, Level::State::Succeed);
    EXPECT_EQ(raises["OnLevelBeforeFail"].count, 0);
}

TEST_F(LevelFixture, AnyLevelLoadCancelsAPendingFinish) {
    AddContent({});
    LevelManager* manager = StartManager();
    Frame();
    // Would fail the level half a second from now.
    manager->StartRoutine(manager->FinishLevelAfter(0.5f, Level::State::Failed));
    manager->RestartCurrentLevel();
    // 60 frames are one second, twice the delay, so a finish that was still pending would have
    // struck by now.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(raises["OnLevelFail"].count, 0);
    // The level is asked for again, since the restart has replaced the earlier one.
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);

    // A stale finish never reaches the next level either.
    manager->StartRoutine(manager->FinishLevelAfter(0.5f, Level::State::Failed));
    // The same check for the other way to leave a level.
    manager->LoadNextLevel();
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(raises["OnLevelFail"].count, 0);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);
}

TEST_F(LevelFixture, TheReplacedLevelIsGoneBeforeTheNewOneStarts) {
    AddContent({});
    LevelManager* manager = StartManager();
    Frame();
    // A reference that empties when the level is destroyed, so the check afterwards is valid.
    engine::Ref<Level> first = manager->CurrentLevel();
    manager->LoadNextLevel();
    // No frame has passed, so the old level is gone by the time LoadNextLevel returns.
    EXPECT_FALSE(first);
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    // The new level exists but has not raised its load event; that follows in the next frame.
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::NotLoaded);
}

} // namespace leveltest
