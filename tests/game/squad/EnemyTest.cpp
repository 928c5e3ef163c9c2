/*
 * Runs an enemy inside the started game and checks how it takes hits, dies, pays out and shoots
 * back. The fixture places the enemy under the current level; a test then sends squad shots from
 * the item pool at it, or calls Fire itself, steps simulated time and reads health, dollars, pools
 * and live bullets. Flights and hits need simulated time, so a wait follows each action before its
 * result is read. The bullets' pool outlives a level, and later tests follow bullets home after a
 * kill and through a level change.
 */
#include "game/squad/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Trail.h"
#include "engine/services/Services.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/PoolManager.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"
#include "game/squad/EnemyBullet.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/ThrowObject.h"
#include "game/visuals/SkinnedModel.h"
#include "game/visuals/WorldFill.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace squadtest {
namespace {

using Game::Scripts::Gorvane::Enemy;
using Game::Scripts::Gorvane::EnemyBullet;
using Game::Scripts::Gorvane::SoldierDatabase;
using Game::Scripts::Gorvane::TeamManagement;
using Game::Scripts::Gorvane::Soldiers::Soldier;
using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::Gorvane::Soldiers::ThrowObjectType;
using Game::Scripts::LevelManagement::LevelManager;
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;
using PlimsettGame::Managers::EnemyBulletPool;
using PlimsettGame::Managers::ItemPoolManager;
using PlimsettGame::Managers::PoolManager;

// The shipped game with the enemy prefab placed 12 units down the track, 3 to the left of the
// squad, before the run starts.
class EnemyTest : public gametest::ShippedGameTest {
protected:
    // A failed ASSERT in here also keeps the test body from running, so the tests use `enemy` and
    // `level` without checking them again. The first wait comes before the current level is read,
    // the second before a test touches the new enemy.
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(gametest::StartShippedGame());
        Seconds(0.2f);
        level = &LevelManager::Instance()->CurrentLevel()->GetTransform();
        // Parented to the level, so the enemy goes away with it when another level is loaded.
        engine::GameObject* made =
            engine::Instantiate(*engine::ResourceStore::Get().FindTemplate("Enemy"), {-3.0f, 0.0f, 12.0f},
                                engine::Quaternion::Identity(), level);
        enemy = made->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        Seconds(0.1f);
    }
    // A squad shot 3 units short of the enemy, flying at it.
    static ThrowObject& Shoot(float damage, float x = -3.0f) {
        // Starting at z 9 with a range of 10, a shot that hits nothing flies on to z 19, well past
        // the enemy at z 12.
        ThrowObject* shot = ItemPoolManager::Instance()->Pull(ThrowObjectType::GunBullet);
        shot->GetTransform().SetPosition({x, 1.2f, 9.0f});
        shot->Initialize(10.0f, damage, nullptr);
        return *shot;
    }
    static int Dollars() { return CurrencyManager::Instance()->GetAmount(CurrencyType::Dollar); }
    static std::vector<EnemyBullet*> Bullets() {
        // Bullets idle in the pool are inactive and this search does not find them, so the list
        // holds just those in flight.
        std::vector<EnemyBullet*> out;
        engine::Runtime::Get().FindObjectsOfType<EnemyBullet>(out);
        return out;
    }
    // The pool of the enemy prefab's bullet template.
    static const EnemyBulletPool& BulletPool() {
        const engine::Template* bullet = engine::ResourceStore::Get().FindTemplate("EnemyBullet");
        for (const EnemyBulletPool& pool : ItemPoolManager::Instance()->EnemyBulletPools()) {
            if (pool.bulletTemplate.Get() == bullet) {
                return pool;
            }
        }
        // An ASSERT cannot be used in a function that returns a value. ADD_FAILURE records the
        // failure and carries on, so some pool still has to be returned for the reference to refer
        // to.
        ADD_FAILURE() << "no enemy bullet pool";
        return ItemPoolManager::Instance()->EnemyBulletPools().front();
    }
    // A soldier joined to the squad, then stood in the enemy's line of fire at `z`.
    Soldier& JoinedAt(float z) const {
        TeamManagement& squad = *LevelManager::Instance()->CurrentLevel()->TeamManagement();
        const auto* table = engine::ResourceStore::Get().Find<SoldierDatabase>("SoldierDatabase");
        Soldier& joined = *table->GetSoldierInstance(0);
        squad.AddSoldier(joined);
        Seconds(1.0f); // it reaches its slot
        // Moved from its slot to the level, so that the position set next no longer depends on the
        // squad. Its membership stays, and that is what makes a bullet kill it.
        joined.GetTransform().SetParent(level, true);
        joined.GetTransform().SetPosition({-3.0f, 0.0f, z});
        return joined;
    }
    engine::GameObject* BarRoot() const {
        // The object switched on and off sits two levels above the fill itself.
        return &enemy->healthBar->GetTransform().Parent()->Parent()->GetGameObject();
    }
    engine::Transform* level = nullptr;
    Enemy* enemy = nullptr;
};

// Full health is 8: the shot of 3 leaves 5, and the later shot of 5 brings it to exactly 0, which
// has to count as dead.
TEST_F(EnemyTest, HitsWearItDownAndTheBlowToZeroKillsItWithItsReward) {
    const int before = Dollars();
    EXPECT_FALSE(BarRoot()->ActiveSelf()); // hidden until hit
    ThrowObject& first = Shoot(3.0f); // before the level starts: the bar still knows the full health
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(enemy->health, 5.0f);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf()); // back in its pool
    EXPECT_TRUE(BarRoot()->ActiveSelf());
    // The hit took one effect from pool entry 2.
    EXPECT_EQ(PoolManager::Instance()->OutCount(2), 1);
    Seconds(0.4f);
    EXPECT_NEAR(enemy->healthBar->FillAmount(), 5.0f / 8.0f, 1e-4f);
    EXPECT_FALSE(BarRoot()->ActiveSelf()); // shown only while it runs down

    // Kept to show that death swaps the material; the two are compared by pointer.
    const engine::Material* alive = enemy->meshRenderer->GetMaterial(0);
    Shoot(5.0f);
    Seconds(0.2f);
    EXPECT_TRUE(enemy->DidDead());
    EXPECT_FALSE(BarRoot()->ActiveSelf());
    EXPECT_NE(enemy->meshRenderer->GetMaterial(0), alive);
    EXPECT_TRUE(enemy->animator->ApplyRootMotion());
    EXPECT_FLOAT_EQ(enemy->animator->GetLayerWeight(1), 0.0f);
    Seconds(1.2f); // the reward flies to its counter
    EXPECT_EQ(Dollars(), before + 25);

    ThrowObject& late = Shoot(5.0f); // the fallen let shots fly on
    // A hit would have sent the shot back to its pool within these 0.2 s, as happened to the first
    // one.
    Seconds(0.2f);
    EXPECT_TRUE(late.IsFlying());
    EXPECT_FLOAT_EQ(enemy->health, 0.0f);
    // Only the id may be used after the wait, because `enemy` dangles once its object is
    // destroyed. The check comes 3.6 s after the killing shot was fired.
    const engine::ObjectId id = enemy->GetGameObject().Id();
    Seconds(2.0f);
    EXPECT_EQ(engine::Object::Find(id), nullptr);
}

TEST_F(EnemyTest, ShotsArrivingTogetherKillItOncePayOnceAndShowOneHit) {
    const int before = Dollars();
    // Each shot alone takes the full health of 8, and all three start from the same point, so they
    // arrive together. The two that come after the kill must add neither a hit effect nor another
    // 25 dollars.
    for (int i = 0; i < 3; ++i) {
        Shoot(8.0f);
    }
    Seconds(0.2f);
    EXPECT_TRUE(enemy->DidDead());
    EXPECT_EQ(PoolManager::Instance()->OutCount(2), 1);
    Seconds(1.2f);
    EXPECT_EQ(Dollars(), before + 25);
}

TEST_F(EnemyTest, BulletsKillOnlyTheJoinedSoldiersOfTheSquad) {
    // The bullet comes from z 12 and meets the main soldier at 8, the recruit at 6, the joined one
    // at 4 and the last at 2. It has to pass the first two, kill the third and go no further.
    TeamManagement& squad = *LevelManager::Instance()->CurrentLevel()->TeamManagement();
    const auto* table = engine::ResourceStore::Get().Find<SoldierDatabase>("SoldierDatabase");
    Soldier& main = *squad.SoldierAt(0);
    main.GetTransform().SetParent(level, true);
    main.GetTransform().SetPosition({-3.0f, 0.0f, 8.0f}); // first in the line of fire
    Soldier& recruit = *table->GetSoldierInstance(0);     // not in the squad
    recruit.GetTransform().SetPosition({-3.0f, 0.0f, 6.0f});
    Soldier& joined = *table->GetSoldierInstance(0);
    squad.AddSoldier(joined);
    Soldier& behind = *table->GetSoldierInstance(0);
    squad.AddSoldier(behind);
    Seconds(1.0f); // they reach their slots
    joined.GetTransform().SetParent(level, true);
    joined.GetTransform().SetPosition({-3.0f, 0.0f, 4.0f});
    behind.GetTransform().SetParent(level, true);
    behind.GetTransform().SetPosition({-3.0f, 0.0f, 2.0f});

    enemy->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    // The victim stands about 8 units away, reached in some 0.73 s, so a bullet gone after 1 s was
    // stopped by its kill and not by the end of its range.
    Seconds(1.0f); // 22 units at 11 per second would take 2
    EXPECT_TRUE(Bullets().empty());
    EXPECT_FALSE(main.DidDead());
    EXPECT_FALSE(recruit.DidDead());
    EXPECT_TRUE(joined.DidDead());
    EXPECT_FALSE(squad.Contains(joined));
    EXPECT_FALSE(behind.DidDead()); // one bullet, one kill
    EXPECT_TRUE(squad.Contains(behind));
    // The id is taken while the soldier still exists; the reference must not be used after the
    // wait below.
    const engine::ObjectId fallen = joined.GetGameObject().Id();
    Seconds(3.1f);
    EXPECT_EQ(engine::Object::Find(fallen), nullptr);
}

TEST_F(EnemyTest, ItShootsFromTheStartUntilItFallsOrTheLevelIsWon) {
    enemy->OnLevelStart();
    Seconds(3.0f);
    // Two bullets in the air at once show that it goes on shooting after the first.
    EXPECT_GE(Bullets().size(), 2u);
    for (EnemyBullet* bullet : Bullets()) {
        EXPECT_LT(bullet->GetTransform().Position().z, 12.0f); // toward the squad
    }
    enemy->OnLevelSuccess();
    // Longer than the 2 s of a full flight, so a bullet seen now would be a new one.
    Seconds(2.5f);
    EXPECT_TRUE(Bullets().empty()); // the last ones have landed and no new one came
    // More than the full health. The direct call to Fire then shows that a dead enemy launches
    // nothing even when asked.
    enemy->TakeDamage(100.0f);
    enemy->Fire();
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(EnemyTest, ItsBulletsComeFromThePoolFilledWhenItWasPlacedAndGoBackAfterEachFlight) {
    const EnemyBulletPool& pool = BulletPool();
    ASSERT_EQ(pool.bullets.IdleCount(), 3); // claimed before the first shot
    enemy->OnLevelStart();
    // A launch is a bullet seen for the first time or back at the muzzle (flying toward lower z).
    std::map<const EnemyBullet*, float> lastZ;
    int launches = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Frames(1);
        for (EnemyBullet* bullet : Bullets()) {
            const float z = bullet->GetTransform().Position().z;
            const auto seen = lastZ.find(bullet);
            // A bullet in flight only loses z, so a z above the last one seen means a new launch:
            // last seen at 1 and now at 11 counts one. The map keeps the entry while the bullet is
            // idle, which makes this comparison possible.
            launches += seen == lastZ.end() || z > seen->second ? 1 : 0;
            lastZ[bullet] = z;
            EXPECT_TRUE(pool.bullets.Owns(*bullet));
        }
    }
    // With three bullets, six launches mean that at least three of them were reuses.
    EXPECT_GE(launches, 6);
    EXPECT_EQ(pool.bullets.Made().size(), 3u); // reused, never grown
    enemy->OnLevelSuccess();
    Seconds(2.5f);
    EXPECT_EQ(pool.bullets.IdleCount(), 3);
    for (const engine::Ref<EnemyBullet>& idle : pool.bullets.Idle()) {
        EXPECT_FALSE(idle->GetGameObject().ActiveSelf());
        // Idle bullets are parked under the pool manager, outside the level.
        EXPECT_EQ(idle->GetTransform().Parent(), &ItemPoolManager::Instance()->GetTransform());
    }
}

TEST_F(EnemyTest, ABulletBackFromAKillStartsAFreshRibbonAndKillsAgain) {
    Soldier& first = JoinedAt(4.0f);
    enemy->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    EnemyBullet* bullet = Bullets().front();
    Seconds(1.0f);
    ASSERT_TRUE(first.DidDead());
    EXPECT_TRUE(Bullets().empty()); // home again

    Soldier& second = JoinedAt(2.0f);
    enemy->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets().front(), bullet); // the one that came home last goes out first
    // Read right after Fire, before any frame runs: the mark of the first kill and the ribbon of
    // the first flight must already be gone.
    EXPECT_FALSE(bullet->Detected());
    EXPECT_EQ(bullet->GetGameObject().GetComponent<engine::Trail>()->PointCount(), 0);
    // The second soldier is 10 units away, about 0.91 s at 11 per second.
    Seconds(1.0f);
    EXPECT_TRUE(second.DidDead());
}

TEST_F(EnemyTest, BulletsFlyingWhenTheLevelIsLeftComeHomeAndAReplayedLevelMakesNoMore) {
    enemy->Fire();
    // At 11 per second the bullet has covered little more than 3 units and is still out when the
    // level is replaced.
    Seconds(0.3f);
    ASSERT_EQ(BulletPool().bullets.OutCount(), 1);
    const engine::Template* crowded = engine::ResourceStore::Get().FindTemplate("Level18");
    ASSERT_NE(crowded, nullptr);
    size_t made = 0;
    // The first pass notes how many bullets exist after loading the level; the second loads the
    // same level and must find the same number. Claims that outlived their level would add three
    // more per enemy.
    for (int load = 0; load < 2; ++load) {
        LevelManager::Instance()->LoadLevelTemplate(*crowded, false);
        Frames(2);
        // Looked up afresh after each load instead of keeping a reference across it.
        const EnemyBulletPool& pool = BulletPool();
        EXPECT_EQ(pool.bullets.OutCount(), 0);
        std::vector<Enemy*> placed;
        engine::Runtime::Get().FindObjectsOfType(placed);
        ASSERT_FALSE(placed.empty());
        // The claims of the level left ended with it: the pool holds what this level's enemies
        // claim, the first time and again when it is played again.
        EXPECT_EQ(pool.bullets.IdleCount(), static_cast<int>(placed.size()) * 3);
        if (load == 1) {
            EXPECT_EQ(pool.bullets.Made().size(), made);
        }
        made = pool.bullets.Made().size();
    }
}

TEST_F(EnemyTest, ABulletTemplateWithoutABulletFiresNothingAndSaysSoOnce) {
    enemy->enemyBullet = engine::ResourceStore::Get().FindTemplate("MoneyPickup");
    // Capturing starts before the first Fire, so the count covers both calls: two attempts, one
    // error.
    engine::LogCapture log;
    enemy->Fire();
    enemy->Fire();
    Frames(1);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no"));
}

} // namespace
} // namespace squadtest
