/*
 * Drives the upgrade shop through its buttons: what they show, what a purchase costs and stores,
 * when one is refused, and what survives a restart. SetUp only registers the price curve; each
 * test then calls Open, which builds the wallet first and the manager with its three items after
 * it. A purchase goes from the item to the wallet, the manager's step, the settings and the step
 * event, and the tests check each of these. A test that needs a stored step or a different curve
 * sets it before Open.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Label.h"
#include "framework/managers/CurrencyManager.h"
#include "game/incrementals/EconomyItem.h"
#include "game/incrementals/IncrementalItem.h"
#include "game/incrementals/IncrementalManager.h"

#include <functional>
#include <memory>

namespace leveltest {

using Game::Scripts::Gorvane::EconomyItem;
using Game::Scripts::Gorvane::Incrementals::IncrementalItem;
using Game::Scripts::Gorvane::Incrementals::IncrementalManager;
using Game::Scripts::Gorvane::Incrementals::IncrementalType;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyStat;
using PlimsettGame::Managers::CurrencyType;

// A listener of a step event for one test's length.
class Subscription {
public:
    // Holds the event by reference, so the event has to outlive the subscription; the manager's
    // static events do.
    Subscription(IncrementalManager::StepChangeEvent& event, std::function<void()> listener)
        : _event(event), _id(event.Add(std::move(listener))) {}
    // The listeners capture a test's locals and the events are static, so a listener left behind
    // would later write to variables that no longer exist.
    ~Subscription() { _event.Remove(_id); }
    // A copy would remove the same id a second time.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    IncrementalManager::StepChangeEvent& _event;
    int _id;
};

// A shop of three buttons priced 100, 160, 230, ... (base 100, growth 50, weight 10), a wallet
// and the upgrade manager, built as the game scene builds them.
class ShopTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto curve = std::make_unique<EconomyItem>();
        curve->baseValue = 100;
        curve->increment = 50;
        curve->expoRatio = 10.0f;
        // The store owns the curve from here on. The plain pointer is kept so that a test can
        // still alter the curve, for example to give it a maximum.
        economy = static_cast<EconomyItem*>(engine::ResourceStore::Get().Add("Curve", std::move(curve)));
    }

    // Kept apart from SetUp so that a test can prepare the stores beforehand, and can call it
    // again to stand for a new start of the game.
    void Open(int dollars) {
        engine::GameObject* wallet = engine::GameObject::Create("CurrencyManager", nullptr, false);
        currencies = wallet->AddComponent<CurrencyManager>();
        CurrencyStat dollar;
        dollar.currencyKey = "dollar";
        dollar.type = CurrencyType::Dollar;
        dollar.initialAmount = dollars;
        CurrencyStat diamond;
        diamond.currencyKey = "diamond";
        diamond.type = CurrencyType::Diamond;
        currencies->currencyStats = {dollar, diamond};
        wallet->SetActive(true);

        // Inactive until the three items are wired up and listed, so that the manager and its
        // items wake with everything assigned.
        engine::GameObject* shop = engine::GameObject::Create("IncrementalManager", nullptr, false);
        manager = shop->AddComponent<IncrementalManager>();
        // This order fixes the indexes used with Item: 0 is Rate, 1 is Range and 2 is Income.
        for (const IncrementalType type :
             {IncrementalType::Rate, IncrementalType::Range, IncrementalType::Income}) {
            engine::GameObject* button = engine::GameObject::Create("Button", &shop->GetTransform());
            auto* item = button->AddComponent<IncrementalItem>();
            // All three items share one curve, so a change to it applies to every track.
            item->economyItem = economy;
            item->incrementalType = type;
            item->priceText = engine::GameObject::Create("Price", &button->GetTransform())
                                  ->AddComponent<engine::ui::Label>();
            item->levelTxt = engine::GameObject::Create("Level", &button->GetTransform())
                                 ->AddComponent<engine::ui::Label>();
            // Both covers start hidden, so a cover that is seen later was switched on by the item.
            item->unPurchasableButton =
                engine::GameObject::Create("Unpurchasable", &button->GetTransform(), false);
            item->youDontPressButton = engine::GameObject::Create("Closed", &button->GetTransform(), false);
            manager->incrementalItems.emplace_back(item);
        }
        shop->SetActive(true);
        Frame();
    }

    // Valid only after Open, which creates the manager and fills its list.
    IncrementalItem& Item(size_t index) const { return *manager->incrementalItems[index].Get(); }
    static std::string Text(const engine::Ref<engine::ui::Label>& label) { return label.Get()->Text(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object.Get()->ActiveSelf(); }

    EconomyItem* economy = nullptr;
    CurrencyManager* currencies = nullptr;
    IncrementalManager* manager = nullptr;
};

TEST_F(ShopTest, AFreshShopShowsLevelsOneAndTwoAndTheFirstPriceAtOnce) {
    Open(50);
    for (size_t i = 0; i < 3; ++i) {
        // The label shows step + 1 and step + 2, so step 0 reads as levels 1 and 2.
        EXPECT_EQ(Text(Item(i).levelTxt), "1       2");
        EXPECT_EQ(Text(Item(i).priceText), "$100");
        EXPECT_TRUE(Shown(Item(i).unPurchasableButton));
        EXPECT_FALSE(Shown(Item(i).youDontPressButton));
    }
    EXPECT_EQ(manager->rateStep + manager->rangeStep + manager->incomeStep, 0);
}

TEST_F(ShopTest, APurchaseStoresTheStepTakesThePriceAndShowsTheNext) {
    Open(300);
    for (int i = 0; i < 70; ++i) {
        Frame(); // past the haptic pulses' minimum gap
    }
    int rateChanges = 0;
    int rangeChanges = 0;
    // In spite of its name, FireRangeStepChange is the Rate track's event; RangeStepChange belongs
    // to the Range track and must stay silent here.
    const Subscription rate(IncrementalManager::FireRangeStepChange, [&rateChanges] { ++rateChanges; });
    const Subscription range(IncrementalManager::RangeStepChange, [&rangeChanges] { ++rangeChanges; });
    EXPECT_FALSE(Shown(Item(0).unPurchasableButton));
    Item(0).Purchase();
    // 300 less the first price of 100.
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Dollar), 200);
    EXPECT_EQ(Text(Item(0).levelTxt), "2       3");
    // The price of step 1: 100 + 50 x 1 + 10 x 1.
    EXPECT_EQ(Text(Item(0).priceText), "$160");
    EXPECT_EQ(manager->rateStep, 1);
    EXPECT_EQ(rateChanges, 1);
    EXPECT_EQ(rangeChanges, 0);
    EXPECT_EQ(Settings().GetInt("Rate"), 1);
    // The purchase has already saved the settings itself, so the bought step does not wait for a
    // later save.
    EXPECT_FALSE(Settings().HasUnsavedChanges());
    ASSERT_FALSE(doubles->haptics.Records().empty());
    EXPECT_EQ(doubles->haptics.Records().back().pattern, engine::HapticPattern::SoftImpact);
}

TEST_F(ShopTest, AStepBeyondTheBalanceOrTheMaximumIsNeverBought) {
    // Set before Open, together with a stored Range step of 3, so the Range track is already at
    // its maximum when the shop appears.
    economy->maxStepCount = 3;
    Settings().SetInt("Range", 3);
    Open(150);
    // The first Rate step (100) is bought; the second (160) is beyond the 50 left.
    Item(0).Purchase();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Dollar), 50);
    EXPECT_TRUE(Shown(Item(0).unPurchasableButton));
    Item(0).Purchase();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Dollar), 50);
    EXPECT_EQ(manager->rateStep, 1);
    // The closed track is covered from the start and refuses a tap that reaches it anyway.
    EXPECT_TRUE(Shown(Item(1).youDontPressButton));
    // Far more than any price in use here, so only the maximum can be what refuses the tap; the
    // balance stays at 50 + 10000.
    currencies->AddAmount(CurrencyType::Dollar, 10000);
    Item(1).Purchase();
    EXPECT_EQ(manager->rangeStep, 3);
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Dollar), 10050);
}

TEST_F(ShopTest, AnyCurrencyChangeRefreshesEveryButtonsAffordability) {
    Open(120);
    EXPECT_FALSE(Shown(Item(2).unPurchasableButton));
    // 120 - 30 leaves 90, just under the first price of 100.
    currencies->RemoveAmount(CurrencyType::Dollar, 30);
    EXPECT_TRUE(Shown(Item(2).unPurchasableButton));
    // A Diamond change checks the Dollar prices again too.
    Item(2).unPurchasableButton.Get()->SetActive(false);
    currencies->AddAmount(CurrencyType::Diamond, 1);
    EXPECT_TRUE(Shown(Item(2).unPurchasableButton));
}

TEST_F(ShopTest, BoughtStepsComeBackAfterARestart) {
    Open(1000);
    // Two Income steps at 100 and 160 and one Range step at 100 come to 360, well within the 1000.
    Item(2).Purchase();
    Item(2).Purchase();
    Item(1).Purchase();
    // The game closes: only the stores remain.
    engine::Object::DestroyImmediate(&manager->GetGameObject());
    engine::Object::DestroyImmediate(&currencies->GetGameObject());
    Frame();
    Open(0);
    EXPECT_EQ(manager->incomeStep, 2);
    EXPECT_EQ(manager->rangeStep, 1);
    EXPECT_EQ(manager->rateStep, 0);
    EXPECT_EQ(Text(Item(2).levelTxt), "3       4");
    EXPECT_EQ(Text(Item(2).priceText), "$230"); // step 2: 100 + 50 x 2 + 10 x 3
}

} // namespace leveltest
