/*
 * Fires pooled projectiles at one block and checks what a hit does to the block's value, to the
 * projectile and to the player's money. SetUp registers the types, builds the pool and the wall,
 * and activates the level end; a test then launches stones with Fire and lets frames pass with Run
 * until they have met the block. Hits come out of the stepped frames rather than from direct
 * calls, so start positions and run times matter as much as the damage.
 */
#include "tests/game/levelend/LevelEndFixture.h"

#include "framework/managers/CurrencyManager.h"
#include "game/GameStart.h"
#include "game/play/Money.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/ThrowObject.h"

namespace leveltest {

using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::Gorvane::Soldiers::ThrowObjectType;
using Game::Scripts::Play::Money;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyStat;
using PlimsettGame::Managers::CurrencyType;
using PlimsettGame::Managers::ItemPool;
using PlimsettGame::Managers::ItemPoolManager;

// One block 5 units down the track and projectiles fired at it from the start line.
class BlockHitTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        Game::RegisterAllTypes(); // colliders in the projectile's template
        AddContent({});
        StartManager();
        engine::ResourceStore::Get().AddText(
            "Stone", R"({ "type": "Template", "root": { "name": "Stone", "components": [
                { "type": "ThrowObject" }, { "type": "SphereCollider", "fields": { "isTrigger": true } } ] } })");
        // Created inactive, so the pool list is complete before SetActive brings the manager to
        // life.
        engine::GameObject* poolHolder = engine::GameObject::Create("ItemPoolManager", nullptr, false);
        pools = poolHolder->AddComponent<ItemPoolManager>();
        pools->itemPools.push_back(
            ItemPool{ThrowObjectType::Stone, 2, engine::ResourceStore::Get().FindTemplate("Stone"), {}});
        poolHolder->SetActive(true);
        BuildWall(1, 1, {{10}});
        Block(0)->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        Block(0)->boxCollider.Get()->SetSize({2.0f, 2.0f, 1.0f});
        // Gives the block its value from the table, so it stands at 10 when a test begins.
        wall->ActivateLevelEnd();
        Frame(); // the collider takes up its new place
    }

    ThrowObject* Fire(float damage) {
        ThrowObject* projectile = pools->Pull(ThrowObjectType::Stone);
        // Detached, so the stone does not hang under another object while it flies. At y 0.5 it is
        // level with the 2 unit high block.
        projectile->GetTransform().SetParent(nullptr, false);
        projectile->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        // Lets the collider reach the start line before the flight begins, for the same reason as
        // the frame at the end of SetUp.
        Frame();
        projectile->Initialize(10.0f, damage, nullptr);
        return projectile;
    }

    // Steps whole frames until the time is covered, so 0.5 s takes about 30 of them.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            Frame();
        }
    }

    ItemPoolManager* pools = nullptr;
};

TEST_F(BlockHitTest, AProjectileLowersTheValueAndGoesBackToItsPool) {
    ThrowObject* stone = Fire(3.7f);
    Run(0.5f);
    // The fraction of the damage is dropped: 10 - 3 = 7.
    EXPECT_EQ(Block(0)->value, 7);
    EXPECT_FALSE(stone->GetGameObject().ActiveSelf());
    // The pool was made with two stones, so two idle ones mean that the fired stone is back.
    EXPECT_EQ(pools->IdleCount(ThrowObjectType::Stone), 2);
}

TEST_F(BlockHitTest, ABrokenOrWonBlockLetsProjectilesFlyOnUntouched) {
    // With one point left, a damage of 1 takes the block to 0, and 0 already counts as broken.
    Block(0)->SetValue(1);
    Fire(1.0f);
    Run(0.5f);
    ASSERT_TRUE(Block(0)->IsBroken());
    EXPECT_EQ(pools->IdleCount(ThrowObjectType::Stone), 2);

    // Activation stands the broken block up again at 10; the win after it makes the block ignore
    // shots.
    wall->ActivateLevelEnd();
    wall->OnLevelSuccess();
    ThrowObject* late = Fire(3.0f);
    Run(0.3f);
    EXPECT_EQ(Block(0)->value, 10);
    EXPECT_TRUE(late->IsFlying()); // it ends its own flight and pools itself then
}

TEST_F(BlockHitTest, ABlockPaysItsMoneyOnceWhateverHitsItAfterItBroke) {
    engine::GameObject* wallet = engine::GameObject::Create("CurrencyManager", nullptr, false);
    auto* currencies = wallet->AddComponent<CurrencyManager>();
    CurrencyStat dollar;
    dollar.currencyKey = "dollar";
    currencies->currencyStats = {dollar};
    // Activated once the currency list is set, in the same order as the pool.
    wallet->SetActive(true);
    auto* money = engine::GameObject::Create("Money", &Block(0)->GetTransform())->AddComponent<Money>();
    money->revenue = 10;
    money->collectAnimateDuration = 0.2f;
    Block(0)->money = money;
    Frame();
    // Two shots arrive in the step that breaks it, a third later.
    Block(0)->SetValue(3);
    Fire(3.0f);
    Fire(3.0f);
    Run(0.2f);
    Fire(3.0f);
    // Leaves time for the last flight and for the 0.2 s collect animation before the amount is
    // read.
    Run(1.0f);
    EXPECT_TRUE(Block(0)->IsBroken());
    // The revenue is 10, so a second payment would show up as a larger amount.
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Dollar), 10);
}

} // namespace leveltest
