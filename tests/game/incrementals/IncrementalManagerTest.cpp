/*
 * Checks two duties of the upgrade manager without any shop buttons: keeping a separate step and
 * event for each track, and hiding the shop on the first level. The tests call the manager
 * directly and take it from its singleton.
 */
#include "tests/game/levels/LevelFixture.h"

#include "game/incrementals/IncrementalManager.h"

namespace leveltest {

using Game::Scripts::Gorvane::Incrementals::IncrementalManager;
using Game::Scripts::Gorvane::Incrementals::IncrementalType;

TEST_F(LevelFixture, EachTrackSetsItsStepAndRaisesItsOwnEvent) {
    int rate = 0;
    int range = 0;
    int income = 0;
    // FireRangeStepChange is the event of the Rate track, as the counts below show.
    const int rateId = IncrementalManager::FireRangeStepChange.Add([&rate] { ++rate; });
    const int rangeId = IncrementalManager::RangeStepChange.Add([&range] { ++range; });
    const int incomeId = IncrementalManager::IncomeStepChange.Add([&income] { ++income; });
    IncrementalManager* manager = IncrementalManager::Instance();
    // The number is the new step itself and not an amount to add; one call raises the event once,
    // however large the step.
    manager->IncreaseIncrementalStep(IncrementalType::Rate, 4, false);
    EXPECT_EQ(manager->rateStep, 4);
    EXPECT_EQ(rate, 1);
    EXPECT_EQ(range, 0);
    manager->IncreaseIncrementalStep(IncrementalType::Range, 2, false);
    manager->IncreaseIncrementalStep(IncrementalType::Income, 7, false);
    EXPECT_EQ(manager->rangeStep, 2);
    EXPECT_EQ(manager->incomeStep, 7);
    EXPECT_EQ(range, 1);
    EXPECT_EQ(income, 1);
    EXPECT_EQ(rate, 1);
    // A value outside the three tracks raises none of their events, so the total stays at 3.
    manager->IncreaseIncrementalStep(static_cast<IncrementalType>(9), 1, false);
    EXPECT_EQ(rate + range + income, 3);
    // The events are static and the listeners hold references to this test's counters, so they
    // have to be removed before it returns.
    IncrementalManager::FireRangeStepChange.Remove(rateId);
    IncrementalManager::RangeStepChange.Remove(rangeId);
    IncrementalManager::IncomeStepChange.Remove(incomeId);
}

TEST_F(LevelFixture, TheShopIsHiddenOnTheFirstLevelAndShownFromTheSecond) {
    AddContent({});
    LevelManager* levels = StartManager();
    IncrementalManager* manager = IncrementalManager::Instance();
    manager->incrementalHolder = engine::GameObject::Create("Shop");
    // Called by hand, because the holder was assigned only after the manager existed; the
    // visibility is worked out anew from the current level on each call.
    manager->OnLevelLoad();
    EXPECT_FALSE(manager->incrementalHolder.Get()->ActiveSelf());
    levels->LoadNextLevel();
    manager->OnLevelLoad();
    EXPECT_TRUE(manager->incrementalHolder.Get()->ActiveSelf());
}

} // namespace leveltest
