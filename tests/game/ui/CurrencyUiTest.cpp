/*
 * Runs the shipped game headless and checks that the currency counters follow the balances held by
 * CurrencyManager. The tests change a balance through the manager, then read the result from the
 * counters: whether the diamond one is active, what a label says, how large an icon is. The second
 * test also saves, resets the runtime and starts again, so its balances have to come back from the
 * store.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Label.h"
#include "framework/managers/CurrencyManager.h"
#include "game/GameStart.h"
#include "game/ui/CurrencyCounter.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::UI::CurrencyCounter;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

// The shipped game scene with its two counters, headless.
class CurrencyUiTest : public gametest::ShippedGameTest {
protected:
    void Start() {
        ASSERT_TRUE(gametest::StartShippedGame());
        Seconds(0.1f);
    }
    static bool DiamondsShown() {
        // A counter that is not found and one that is inactive, itself or through a parent, both
        // count as not shown.
        const CurrencyCounter* counter = CurrencyCounter::Find(CurrencyType::Diamond);
        return counter != nullptr && counter->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(CurrencyUiTest, TheDiamondCounterShowsOnlyWhileThePlayerOwnsDiamonds) {
    Start();
    engine::Time::SetTimeScale(0.0f); // the first check waits on real time, so a pause cannot hold it
    Seconds(1.1f);
    EXPECT_FALSE(DiamondsShown());
    CurrencyManager* currencies = CurrencyManager::Instance();
    currencies->AddAmount(CurrencyType::Diamond, 1);
    EXPECT_TRUE(DiamondsShown());
    // Back from 1 to 0. No frame runs between a change and its check, so the counter has to react
    // within the call.
    currencies->RemoveAmount(CurrencyType::Diamond, 1);
    EXPECT_FALSE(DiamondsShown());
    currencies->AddAmount(CurrencyType::Dollar, 50); // Dollar changes leave it alone
    EXPECT_FALSE(DiamondsShown());
}

TEST_F(CurrencyUiTest, StoredBalancesShowOnTheCountersAfterARestartAndARiseMakesTheIconPunch) {
    Start();
    CurrencyManager::Instance()->AddAmount(CurrencyType::Dollar, 75);
    CurrencyManager::Instance()->AddAmount(CurrencyType::Diamond, 2);
    engine::Services::Saves().Save();
    const CurrencyCounter* dollars = CurrencyCounter::Find(CurrencyType::Dollar);
    ASSERT_NE(dollars, nullptr);
    EXPECT_GT(dollars->icon->GetTransform().LocalScale().x, 1.1f);

    engine::Runtime::Reset(); // the saves stay, as they would on disk
    Start();
    Seconds(1.1f);
    // Looked up again, because the pointer from before the reset belongs to the earlier run.
    EXPECT_EQ(CurrencyCounter::Find(CurrencyType::Dollar)->label->Text(), "75");
    EXPECT_TRUE(DiamondsShown());
    EXPECT_EQ(CurrencyCounter::Find(CurrencyType::Diamond)->label->Text(), "2");
}

} // namespace
