/*
 * Exercises a stand that sells a squad soldier for Diamonds: its price text, its mask, the
 * purchase itself and its removal when the level starts. A test may first put values in the
 * stores, then calls StartWithDiamonds, which builds the wallet, starts the game and only then
 * builds the stand. From there the tests press the button or change the balance, and read the
 * outcome from the stand, the squad, the saves and the settings. Both wallet helpers go through
 * the CurrencyManager singleton, so they work only after StartWithDiamonds.
 */
#include "tests/game/gates/CollectibleFixture.h"

#include "engine/render/TextMesh.h"
#include "framework/core/DefaultKeys.h"
#include "framework/managers/CurrencyManager.h"
#include "game/squad/SoldierController.h"
#include "game/ui/SoldierButton.h"

namespace collecttest {

using Game::Scripts::UI::SoldierButton;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

// A squad whose controller sells its first soldier for 100 Diamonds into slot 1, through a stand
// made in code.
class SoldierStandTest : public CollectibleFixture {
protected:
    // Saves the balance under the same key as the Diamond stat, so the wallet comes up with it as
    // its stored amount. Anything else a test wants in the stores has to be written before this
    // call. It returns void because ASSERT_NE may only be used in a void function.
    void StartWithDiamonds(int diamonds) {
        Saves().SetInt("diamonds", diamonds);
        // Created inactive so that the currency list is filled in before the component wakes.
        engine::GameObject* holder = engine::GameObject::Create("CurrencyManager", nullptr, false);
        auto* currencies = holder->AddComponent<CurrencyManager>();
        PlimsettGame::Managers::CurrencyStat dollar;
        dollar.currencyKey = "dollars";
        dollar.type = CurrencyType::Dollar;
        PlimsettGame::Managers::CurrencyStat diamond;
        diamond.currencyKey = "diamonds";
        diamond.type = CurrencyType::Diamond;
        currencies->currencyStats = {dollar, diamond};
        holder->SetActive(true);
        StartGame();
        controller = team->soldierController.Get();
        ASSERT_NE(controller, nullptr);

        // Inactive for the same reason: the price text, mask, previews and state objects must all
        // be assigned before the button is switched on.
        engine::GameObject* stand = engine::GameObject::Create("Stand", nullptr, false);
        stand->GetTransform().SetPosition({2.0f, 0.0f, 6.0f});
        button = stand->AddComponent<SoldierButton>();
        button->diamondText = Make<engine::TextMesh>("Price", *stand);
        button->mask = &engine::GameObject::Create("Mask", &stand->GetTransform())->GetTransform();
        // The mask's local y at an empty and at a full balance, so the span between them is 2.
        button->maskRange = {-2.0f, 0.0f};
        button->unpurchaseObject = engine::GameObject::Create("Locked", &stand->GetTransform());
        button->completed = engine::GameObject::Create("Ready", &stand->GetTransform());
        // One preview per soldier level, indexed from 0.
        for (int level = 0; level < 3; ++level) {
            button->soldiers.emplace_back(engine::GameObject::Create("Preview", &stand->GetTransform()));
        }
        button->purchaseSoundIndex = -1; // the test scene has no clips
        stand->SetActive(true);
        button->Initialize(100, 1);
        Frame();
    }
    static CurrencyManager& Currencies() { return *CurrencyManager::Instance(); }
    int Diamonds() const { return CurrencyManager::Instance()->GetAmount(CurrencyType::Diamond); }
    float MaskY() const { return button->mask->LocalPosition().y; }

    Game::Scripts::Gorvane::SoldierController* controller = nullptr;
    SoldierButton* button = nullptr;
};

TEST_F(SoldierStandTest, TheStandShowsTheBalanceAgainstThePriceAndIgnoresDollars) {
    Settings().SetInt(PlimsettGame::Utilities::DefaultKeys::SoldierLevelKey, 1);
    StartWithDiamonds(40);
    EXPECT_EQ(button->diamondText->Text(), "40/100");
    EXPECT_FALSE(button->soldiers[0]->ActiveSelf());
    EXPECT_TRUE(button->soldiers[1]->ActiveSelf()); // the stored level's preview
    Frames(40);                                     // the first refresh, half a second of real time
    // 40 of 100 Diamonds is a fraction of 0.4, which lifts the mask 0.8 from -2 to -1.2.
    EXPECT_FLOAT_EQ(MaskY(), -2.0f + 0.4f * 2.0f);
    EXPECT_TRUE(button->unpurchaseObject->ActiveSelf());
    EXPECT_FALSE(button->completed->ActiveSelf());

    // The mask is read again without running a frame; 500 Dollars must leave it where 40 Diamonds
    // put it.
    Currencies().AddAmount(CurrencyType::Dollar, 500);
    EXPECT_FLOAT_EQ(MaskY(), -1.2f);
    // 40 + 80 = 120 Diamonds. Unclamped, the fraction 1.2 would carry the mask past its end to
    // 0.4.
    Currencies().AddAmount(CurrencyType::Diamond, 80);
    EXPECT_EQ(button->diamondText->Text(), "120/100");
    EXPECT_FLOAT_EQ(MaskY(), 0.0f); // clamped at the full end
    EXPECT_TRUE(button->completed->ActiveSelf());
    EXPECT_FALSE(button->unpurchaseObject->ActiveSelf());
}

TEST_F(SoldierStandTest, ATapBuysOnceWithEnoughDiamondsAndNeverWithout) {
    // One Diamond short of the price, so the tap must change neither the balance nor the squad.
    StartWithDiamonds(99);
    button->Pressed();
    EXPECT_EQ(Diamonds(), 99);
    EXPECT_EQ(team->SoldierCount(), 1);

    // Brings the balance to exactly 100: meeting the price is enough, it need not be exceeded.
    Currencies().AddAmount(CurrencyType::Diamond, 1);
    button->Pressed();
    button->Pressed(); // a second tap on the same stand
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(team->SoldierCount(), 2);
    EXPECT_EQ(Saves().GetIntList(PlimsettGame::Utilities::DefaultKeys::SoldierCountKey),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(Settings().GetInt("add_soldier_count_key_v_1.0"), 1);
    EXPECT_EQ(Saves().GetInt("diamonds"), 0);
    // A bought stand is moved down to y = -20 and not destroyed, so the button pointer can still
    // be read here.
    EXPECT_FLOAT_EQ(button->GetTransform().Position().y, -20.0f);
}

TEST_F(SoldierStandTest, APurchaseCutOffBeforeItsCountIsCompletedAtTheNextStand) {
    // What the stores hold when the game stopped after the slot and the price were saved.
    Saves().SetIntList(PlimsettGame::Utilities::DefaultKeys::SoldierCountKey, {0, 1});
    StartWithDiamonds(0);
    // The slot list already held slot 1, so the missing count is filled in during the start,
    // without a tap.
    EXPECT_EQ(Settings().GetInt("add_soldier_count_key_v_1.0"), 1);
    EXPECT_FLOAT_EQ(button->GetTransform().Position().y, -20.0f); // not offered again
    // Gives the full price, so a lack of Diamonds cannot be what refuses the tap.
    Currencies().AddAmount(CurrencyType::Diamond, 100);
    button->Pressed();
    EXPECT_EQ(Diamonds(), 100);
}

TEST_F(SoldierStandTest, TheLevelStartRemovesTheStandBoughtOrNot) {
    StartWithDiamonds(0);
    // Only the id is kept, because the button pointer must not be followed once the stand is gone.
    const engine::ObjectId stand = button->GetGameObject().Id();
    button->OnLevelStart();
    Frame();
    EXPECT_EQ(engine::Object::Find(stand), nullptr);
    Currencies().AddAmount(CurrencyType::Diamond, 5); // its handler went with it
    Frames(40);                                       // and so did its delayed refresh
}

} // namespace collecttest
