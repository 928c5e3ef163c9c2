/*
 * Checks currency balances that are looked up by type: a change stores the new amount, updates the
 * label and raises one event. The fixture installs service doubles, fills the manager's entry
 * while its object is inactive, then steps once so that the manager starts from that data. The
 * event is static and outlives the manager of a single test, so the subscription is tied to SetUp
 * and TearDown.
 */
#include "framework/managers/CurrencyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyStat;
using PlimsettGame::Managers::CurrencyType;

// A manager with a Dollar entry (starting at 100, shown on a label) and no Diamond entry.
class CurrencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Installed before the manager starts, because starting reads the save store to choose
        // between a saved balance and the initial amount.
        doubles.emplace(engine::Services::InstallTestDoubles());
        engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
        label = engine::ui::UiFactory::CreateLabel("Dollars", canvas->GetTransform(), "");
        engine::GameObject* holder = engine::GameObject::Create("CurrencyManager", nullptr, false);
        manager = holder->AddComponent<CurrencyManager>();
        CurrencyStat dollars;
        dollars.currencyKey = Key;
        dollars.type = CurrencyType::Dollar;
        dollars.initialAmount = 100;
        dollars.symbol = "$";
        dollars.currencyText = label;
        manager->currencyStats.push_back(dollars);
        holder->SetActive(true);
        engine::Runtime::Get().Step(0.0f);
        subscription = CurrencyManager::OnCurrencyChange.Add(
            [this](CurrencyType type, int amount) { changes.emplace_back(type, amount); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture dies, or a
        // change in a later test would call into a destroyed object.
        CurrencyManager::OnCurrencyChange.Remove(subscription);
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
    }

    static constexpr const char* Key = "dollars_test";
    // Optional, so that the doubles can be made in SetUp and ended in TearDown ahead of the
    // service reset, instead of living as long as the fixture.
    std::optional<engine::TestServiceDoubles> doubles;
    CurrencyManager* manager = nullptr;
    engine::ui::Label* label = nullptr;
    int subscription = 0;
    std::vector<std::pair<CurrencyType, int>> changes;
};

TEST_F(CurrencyManagerTest, AFirstLaunchShowsTheInitialAmountAndSavesOnlyOnTheFirstChange) {
    EXPECT_EQ(manager->GetAmount(CurrencyType::Dollar), 100);
    EXPECT_EQ(label->Text(), "$100");
    // Showing the initial amount does not store it, so the key stays absent until the balance
    // first changes.
    EXPECT_FALSE(doubles->saves.HasKey(Key));
    EXPECT_TRUE(changes.empty());

    manager->AddAmount(CurrencyType::Dollar, 5);
    EXPECT_EQ(manager->GetAmount(CurrencyType::Dollar), 105);
    EXPECT_EQ(doubles->saves.GetInt(Key), 105);
    EXPECT_EQ(label->Text(), "$105");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(CurrencyType::Dollar, 105));
}

TEST_F(CurrencyManagerTest, SpendingMoreThanTheBalanceGoesNegativeWithOneEvent) {
    // 100 - 130 = -30: the removal is neither refused nor stopped at zero. The event carries the
    // new balance, not the amount removed.
    manager->RemoveAmount(CurrencyType::Dollar, 130);
    EXPECT_EQ(manager->GetAmount(CurrencyType::Dollar), -30);
    EXPECT_EQ(doubles->saves.GetInt(Key), -30);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, -30);
}

TEST_F(CurrencyManagerTest, ASavedBalanceWinsOverTheInitialAmount) {
    doubles->saves.SetInt(Key, 42);
    // Called by hand because the start in SetUp found an empty store and settled on 100; this
    // second start finds 42 and replaces it.
    manager->Start();
    EXPECT_EQ(manager->GetAmount(CurrencyType::Dollar), 42);
    EXPECT_EQ(label->Text(), "$42");
}

TEST_F(CurrencyManagerTest, ACurrencyWithoutAnEntryReadsZeroAndChangesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(manager->GetAmount(CurrencyType::Diamond), 0);
    manager->AddAmount(CurrencyType::Diamond, 3);
    EXPECT_TRUE(changes.empty());
    // One error comes from the read and one from the add, so a missing entry is reported on each
    // call.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target Currency Stat is null : Diamond"));
}

TEST_F(CurrencyManagerTest, ALateLabelShowsTheBalanceAtOnce) {
    engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Hud");
    engine::ui::Label* hud = engine::ui::UiFactory::CreateLabel("Counter", canvas->GetTransform(), "");
    manager->SetCurrencyText(CurrencyType::Dollar, hud);
    // No step and no change of amount comes in between, so the text must be written by
    // SetCurrencyText itself.
    EXPECT_EQ(hud->Text(), "$100");
}

} // namespace
