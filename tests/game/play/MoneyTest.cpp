/*
 * Follows a money pickup from its prefab through its flight to the currency counter and into the
 * player's balance. GoToCurrency starts the flight, the income bonus is added to the base revenue
 * on payment, and the pickup then returns to its owner and is switched off. The tests interrupt
 * that path by destroying the owner, changing the level or calling twice, and expect one payment
 * each time. They run the shipped game, so elapsed time has to be advanced with Seconds before
 * results are read.
 */
#include "game/play/Money.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/SoundManager.h"
#include "game/GameStart.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"
#include "game/settings/GameSettings.h"
#include "game/ui/CurrencyCounter.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::Play::Money;
using Game::Scripts::UI::CurrencyCounter;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

// The shipped game with a money pickup from its prefab, sitting in an owner inside the level.
class MoneyTest : public gametest::ShippedGameTest {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use owner and money
    // without null checks of their own.
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(gametest::StartShippedGame());
        Seconds(0.2f);
        auto* level = Game::Scripts::LevelManagement::LevelManager::Instance()->CurrentLevel();
        ASSERT_NE(level, nullptr);
        // The owner hangs under the level so that the pickup's home goes away when the level is
        // replaced.
        owner = engine::GameObject::Create("Owner", &level->GetTransform());
        owner->GetTransform().SetPosition({1.0f, 0.5f, 15.0f});
        const engine::Template* prefab = engine::ResourceStore::Get().FindTemplate("MoneyPickup");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* made = engine::Instantiate(*prefab, &owner->GetTransform());
        made->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        money = made->GetComponent<Money>();
        ASSERT_NE(money, nullptr);
        // With these values the bonus is 1.5 x 3 = 4.5, truncated to 4. A revenue of 10 therefore
        // pays 14, and the prefab's own revenue of 25 pays 29.
        Game::Settings::GameSettings::Current()->incomeMultiply = 1.5f;
        Game::Scripts::Gorvane::Incrementals::IncrementalManager::Instance()->incomeStep = 3;
    }
    static int Balance(CurrencyType type) { return CurrencyManager::Instance()->GetAmount(type); }
    engine::GameObject* owner = nullptr;
    Money* money = nullptr;
};

// The bonus is multiplier times step with the fraction cut off before it is added: 4.5 adds 4, and
// 0.3 adds nothing.
TEST_F(MoneyTest, IncomeAddsTheTruncatedBonus) {
    EXPECT_EQ(Money::Income(10, 1.5f, 3), 14);
    EXPECT_EQ(Money::Income(25, 1.0f, 0), 25);
    EXPECT_EQ(Money::Income(10, 0.3f, 1), 10);
}

TEST_F(MoneyTest, ADollarPickupShowsItsBaseRevenueFliesAndPaysWithTheIncomeBonus) {
    money->revenue = 10;
    const int before = Balance(CurrencyType::Dollar);
    money->GoToCurrency();
    engine::GameObject& text = money->revenueText->GetGameObject();
    EXPECT_TRUE(text.ActiveSelf());
    // The text shows the base revenue without the bonus, although 14 is paid later.
    EXPECT_EQ(money->revenueText->Text(), "$10");
    Seconds(0.3f);
    EXPECT_TRUE(money->IsFlying());
    EXPECT_EQ(Balance(CurrencyType::Dollar), before); // pays on arrival only
    // This makes 0.75 seconds of flight, near enough to the end for the pickup to be within 60
    // pixels of the icon.
    Seconds(0.45f);
    // Just before it arrives it is on screen over the Dollar counter's icon.
    const engine::Vector3 seen = engine::Camera::Main()->WorldToScreenPoint(money->GetTransform().Position());
    const engine::Vector2 icon = CurrencyCounter::Find(CurrencyType::Dollar)->IconScreenPoint();
    EXPECT_LT((engine::Vector2(seen.x, seen.y) - icon).Magnitude(), 60.0f);
    // At 1.35 seconds the flight is over, so payment, hidden text and the return to the owner can
    // be checked together.
    Seconds(0.6f);
    EXPECT_EQ(Balance(CurrencyType::Dollar), before + 14);
    EXPECT_FALSE(text.ActiveSelf());
    // Back in its owner, at rest and out of sight.
    const engine::Transform& parked = money->GetTransform();
    EXPECT_EQ(parked.Parent(), &owner->GetTransform());
    EXPECT_EQ(parked.LocalPosition(), engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(parked.LocalRotation(), engine::Quaternion::Identity());
    EXPECT_FALSE(money->GetGameObject().ActiveSelf());
    EXPECT_GE(doubles->haptics.Records().size(), 1u);
}

TEST_F(MoneyTest, TheCoinIsHeardWhenItArrivesRightAfterAShot) {
    auto* sounds = PlimsettGame::Managers::SoundManager::Instance();
    // With no ignore window the shot is sure to play. The window is widened afterwards, so a coin
    // sound that obeyed it would be dropped.
    sounds->ignoreDuration = 0.0f;
    sounds->PlaySound(0);
    sounds->ignoreDuration = 5.0f; // the shot's window spans the whole flight
    const int before = Balance(CurrencyType::Dollar);
    money->GoToCurrency();
    // Steps one frame at a time, for at most two seconds, and counts voices before each step. That
    // ties the extra voice to the very frame in which the balance changes.
    for (int frame = 0; frame < 120 && Balance(CurrencyType::Dollar) == before; ++frame) {
        const int voices = engine::AudioSystem::Get().Voices().ActiveCount();
        Seconds(1.0f / 60.0f);
        if (Balance(CurrencyType::Dollar) != before) {
            EXPECT_GT(engine::AudioSystem::Get().Voices().ActiveCount(), voices) << "the coin plays";
        }
    }
    // Without this check the test would pass even if no payment came and the voice count was never
    // compared.
    EXPECT_NE(Balance(CurrencyType::Dollar), before);
}

TEST_F(MoneyTest, APickupWhoseOwnerDiesDuringTheFlightStillPaysThenLeavesPlay) {
    const int before = Balance(CurrencyType::Dollar);
    money->GoToCurrency();
    Seconds(0.2f);
    // The owner goes 0.2 seconds into the flight. The pickup must finish on its own and, with no
    // owner to return to, simply be switched off.
    engine::Object::Destroy(owner);
    Seconds(1.0f);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(Balance(CurrencyType::Dollar), before + 29); // 25 + 1.5 x 3
    EXPECT_FALSE(money->GetGameObject().ActiveSelf());
}

TEST_F(MoneyTest, APickupDestroyedWithItsLevelMidFlightStillPays) {
    const int before = Balance(CurrencyType::Dollar);
    money->GoToCurrency();
    Seconds(0.2f);
    Game::Scripts::LevelManagement::LevelManager::Instance()->LoadNextLevel();
    // Only 0.4 seconds have passed since the start, less than a flight takes, so the payment
    // cannot come from a normal arrival. The pickup is not read after the level change; the
    // balance alone is checked.
    Seconds(0.2f);
    EXPECT_EQ(Balance(CurrencyType::Dollar), before + 29);
}

TEST_F(MoneyTest, ADiamondPickupShowsItsModelAndNoFloatingText) {
    money->currencyType = CurrencyType::Diamond;
    // Start picks the model from currencyType, so it is called by hand after the type is changed.
    // Index 0 is the dollar model and index 1 the diamond.
    money->Start();
    EXPECT_TRUE(money->currencyModels[1]->ActiveSelf());
    EXPECT_FALSE(money->currencyModels[0]->ActiveSelf());
    money->GoToCurrency();
    EXPECT_FALSE(money->revenueText->GetGameObject().ActiveSelf());
    Seconds(1.0f);
    // The balance is compared with a plain 29, which relies on the game starting with no diamonds.
    // The income bonus applies to them as well.
    EXPECT_EQ(Balance(CurrencyType::Diamond), 29);
}

TEST_F(MoneyTest, ASecondCallDuringTheFlightPaysOnce) {
    const int before = Balance(CurrencyType::Dollar);
    money->GoToCurrency();
    Seconds(0.2f);
    money->GoToCurrency();
    // The wait is long enough for a second flight begun at 0.2 seconds to land too, so a double
    // payment would show up as 58.
    Seconds(1.2f);
    EXPECT_EQ(Balance(CurrencyType::Dollar), before + 29);
}

} // namespace
