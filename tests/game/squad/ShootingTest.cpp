/*
 * Exercises the path from a gun to its projectile: the rate drives the shooting clip, the clip's
 * firing frame calls for a shot, the shot is pulled from a pool, flies straight or rides on an
 * aimed target, and returns to the pool. The fixture builds a shooter with animator, muzzle and
 * aiming trigger; some tests let the clip fire, others call Fire directly to get exactly one shot.
 * Pools have to be made before a shooter fires. Targets need a moment of simulated time before the
 * trigger knows them.
 */
#include "tests/game/squad/SquadFixture.h"

#include "engine/anim/HumanoidClips.h"
#include "engine/core/GameObject.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Trail.h"
#include "framework/managers/PoolManager.h"
#include "game/squad/AutoShootMechanism.h"
#include "game/squad/FireListener.h"
#include "game/squad/IShootable.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/ThrowObject.h"
#include "game/visuals/GameModels.h"

#include <vector>

namespace squadtest {
namespace {

using Game::Scripts::Gorvane::IShootable;
using Game::Scripts::Gorvane::Shooting::AutoShootMechanism;
using Game::Scripts::Gorvane::Shooting::FireListener;
using Game::Scripts::Gorvane::Shooting::ShootMechanism;
using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::Gorvane::Soldiers::ThrowObjectType;
using Game::Scripts::Gorvane::Soldiers::WeaponType;

// A box the aiming trigger can aim at.
class Target final : public engine::Component, public IShootable {
public:
    engine::Transform* Transform() override { return &GetTransform(); }
};

// Built inactive and switched on last, so the target is already in position and has its trigger
// collider when it first becomes active. The aiming trigger needs some simulated time after this
// call to notice it.
engine::GameObject& MakeTarget(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create(name, nullptr, false);
    object->GetTransform().SetPosition(position);
    object->AddComponent<Target>();
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    object->SetActive(true);
    return *object;
}

class ShootingTest : public SquadFixture {
protected:
    // A soldier-shaped shooter: the model with its animator and fire listener, a muzzle and an
    // aiming trigger one unit wide in front of it.
    ShootMechanism& MakeShooter(float rate, float range, bool autoShoot) {
        // The root stays inactive until each field is set, because the mechanism takes its
        // starting rate and range from them. The closing frame lets the components start before a
        // test changes anything. Each call points `animator` and `aim` at the newest shooter, so a
        // test with two shooters reaches only the second through them.
        engine::GameObject* root = engine::GameObject::Create("Shooter", nullptr, false);
        engine::GameObject* body = engine::GameObject::Create("Body", &root->GetTransform());
        Game::Visuals::GameModels::Soldier(body->GetTransform(), engine::Color::White());
        animator = body->AddComponent<engine::Animator>();
        animator->SetController(&Game::Visuals::GameModels::HumanoidController());
        engine::GameObject* muzzle = engine::GameObject::Create("FirePoint", &root->GetTransform());
        muzzle->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
        engine::GameObject* aimObject = engine::GameObject::Create("Aim", &root->GetTransform());
        auto* aimBox = aimObject->AddComponent<engine::BoxCollider>();
        aimBox->SetIsTrigger(true);
        // Centred half a unit ahead, the box begins at the shooter. The mechanism stretches it
        // along z by the range, so a range of 10 covers z 0 to 10 and nothing behind.
        aimBox->SetCenter({0.0f, 0.5f, 0.5f});
        aim = aimObject->AddComponent<AutoShootMechanism>();
        auto* mechanism = root->AddComponent<ShootMechanism>();
        mechanism->shooterType = WeaponType::Gun;
        mechanism->rate = rate;
        mechanism->range = range;
        mechanism->damage = 7.0f;
        mechanism->animator = animator;
        mechanism->firePoint = &muzzle->GetTransform();
        mechanism->autoShoot = autoShoot;
        mechanism->autoShootMechanism = aim;
        body->AddComponent<FireListener>()->shootMechanism = mechanism;
        root->SetActive(true);
        Frame();
        return *mechanism;
    }

    // Does in one go what a soldier does when it starts to shoot: shows the upper body layer,
    // without a fade, sets the trigger and starts the gun. The clip then fires the shots by itself
    // as time passes.
    void StartFiring(ShootMechanism& mechanism) const {
        animator->SetLayerWeight(1, 1.0f);
        animator->SetTrigger("Shoot");
        mechanism.StartShooting();
    }

    static std::vector<ThrowObject*> Flying(const ItemPoolManager& pools) {
        std::vector<ThrowObject*> out;
        // Idle projectiles are inactive and left out. A shot riding on a target is missing too,
        // since it is a child of that target and not of the pools.
        pools.GetGameObject().GetComponentsInChildren<ThrowObject>(out);
        return out;
    }

    engine::Animator* animator = nullptr;
    AutoShootMechanism* aim = nullptr;
};

TEST_F(ShootingTest, RateAndRangeStayWithinTheSettingsAndEachClampedStepIsLost) {
    ShootMechanism& mechanism = MakeShooter(2.0f, 10.0f, false);
    // The sum of 7 is cut to the maximum of 3, and that 3 is what gets stored.
    mechanism.UpdateRate(5.0f);
    EXPECT_FLOAT_EQ(mechanism.rate, 3.0f);
    mechanism.UpdateRate(-1.0f);
    EXPECT_FLOAT_EQ(mechanism.rate, 2.0f); // from the maximum, not from 7
    mechanism.UpdateRate(-10.0f);
    EXPECT_FLOAT_EQ(mechanism.rate, 0.5f);
    // Measured from the rate the gun started with: 0.5 - 2 = -1.5.
    EXPECT_FLOAT_EQ(mechanism.GetRateDifference(), -1.5f);

    mechanism.UpdateRange(100.0f);
    EXPECT_FLOAT_EQ(mechanism.range, 30.0f);
    // The aiming box grows with the range, so the gun aims exactly as far as it shoots.
    EXPECT_FLOAT_EQ(aim->GetTransform().LocalScale().z, 30.0f);
    mechanism.UpdateRange(-40.0f);
    EXPECT_FLOAT_EQ(mechanism.range, 5.0f);
    // 30 - 40 is cut to the minimum of 5, which is 5 less than the starting 10.
    EXPECT_FLOAT_EQ(mechanism.GetRangeDifference(), -5.0f);
}

TEST_F(ShootingTest, TheShootingClipRunsAtTheRateOnlyWhileShooting) {
    ShootMechanism& mechanism = MakeShooter(2.0f, 10.0f, false);
    // 2 + 0.5 = 2.5, the clip speed expected below whenever the gun is shooting.
    mechanism.UpdateRate(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 2.5f); // set whether shooting or not
    mechanism.StopShooting();
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 1.0f);
    mechanism.StartShooting();
    EXPECT_TRUE(mechanism.IsShooting());
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 2.5f);
    mechanism.StopShooting();
    EXPECT_FALSE(mechanism.IsShooting());
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 1.0f);
}

TEST_F(ShootingTest, EachFiringFrameFiresOneProjectileAtTheClampedRate) {
    struct Case {
        float rate;
        // At speed 1 the clip gives two shots per second, so rate 2 gives 4 and the clamped rate 3
        // gives 6.
        int shotsPerSecond;
    };
    // The clip fires once per play of ShootLength seconds at speed 1; 10 is clamped to 3.
    for (const Case& c : {Case{1.0f, 2}, Case{2.0f, 4}, Case{10.0f, 6}}) {
        // Each case gets a fresh world. The test framework has already called SetUp once and calls
        // TearDown once more at the end, so both must stand being run twice in a row.
        SetUp();
        ItemPoolManager& pools = MakePools();
        ShootMechanism& mechanism = MakeShooter(c.rate, 30.0f, false);
        // Adds nothing, but puts the rate through the clamp: the 10 set directly on the field
        // becomes 3.
        mechanism.UpdateRate(0.0f);
        StartFiring(mechanism);
        Seconds(1.0f); // every shot is still in flight: 30 units at 20 per second
        EXPECT_EQ(static_cast<int>(Flying(pools).size()), c.shotsPerSecond) << "rate " << c.rate;
        TearDown();
    }
}

TEST_F(ShootingTest, AStraightShotFliesAheadForTheRangeAndReturnsToItsPool) {
    ItemPoolManager& pools = MakePools();
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, false);
    mechanism.GetTransform().SetPosition({2.0f, 0.0f, 5.0f});
    mechanism.Fire();
    std::vector<ThrowObject*> flying = Flying(pools);
    ASSERT_EQ(flying.size(), 1u);
    ThrowObject& shot = *flying[0];
    EXPECT_FLOAT_EQ(shot.GetDamage(), 7.0f);
    EXPECT_EQ(&shot.GetTransform().Parent()->GetGameObject(), &pools.GetGameObject());
    // 0.25 s at 20 per second is 5 units, which puts the shot near z 10.5, starting from the
    // muzzle at 5.5. The bounds below leave wide room for the easing of the flight.
    Seconds(0.25f);
    const engine::Vector3 midway = shot.GetTransform().Position();
    EXPECT_FLOAT_EQ(midway.x, 2.0f);
    EXPECT_FLOAT_EQ(midway.y, 1.0f); // linear flights keep the muzzle's height
    EXPECT_GT(midway.z, 6.5f);
    EXPECT_LT(midway.z, 15.5f);
    EXPECT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 1);
    // 0.6 s have now passed in all, more than the 0.5 s the flight takes.
    Seconds(0.35f); // 10 units at 20 per second
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
    EXPECT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 2);
    // Back in the pool its local position is reset, so nothing of the last flight's place remains.
    EXPECT_EQ(shot.GetTransform().LocalPosition(), engine::Vector3::Zero());
}

TEST_F(ShootingTest, AProjectileFiredAgainSoonAfterItCameHomeStartsAFreshRibbon) {
    engine::ResourceStore::Get().AddText("TrailedBullet",
                                         R"({ "type": "Template", "root": { "name": "TrailedBullet",
        "components": [ { "type": "ThrowObject", "fields": { "type": "GunBullet", "throwSpeed": 40 } },
                        { "type": "Trail", "fields": { "time": 0.5 } } ] } })");
    // With a single projectile in the pool, the second shot has to be the same object as the
    // first.
    ItemPoolManager& pools = MakePools(1, 9, "TrailedBullet");
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, false);
    mechanism.Fire();
    ThrowObject* shot = Flying(pools).front();
    Seconds(0.3f); // 10 units at 40 per second, its ribbon still younger than its lifetime
    ASSERT_FALSE(shot->GetGameObject().ActiveSelf());
    mechanism.Fire();
    ASSERT_EQ(Flying(pools).front(), shot);
    // Nothing left of the last flight to draw a streak from where it ended to the muzzle.
    EXPECT_EQ(shot->GetGameObject().GetComponent<engine::Trail>()->PointCount(), 0);
}

TEST_F(ShootingTest, AnAimedShotRidesWithItsTargetOnlyWhenAimingIsOn) {
    ItemPoolManager& pools = MakePools();
    ShootMechanism& aiming = MakeShooter(1.0f, 10.0f, true);
    engine::GameObject& target = MakeTarget("Target", {0.0f, 0.5f, 4.0f});
    // The trigger learns of the target only when the physics has run.
    Seconds(0.1f);
    ASSERT_EQ(aim->GetShotObject(), &target.GetTransform());
    aiming.Fire();
    // The aimed shot has left the pools' hierarchy, so it must be looked for under the target.
    ASSERT_TRUE(Flying(pools).empty());
    ThrowObject& shot = *target.GetComponentInChildren<ThrowObject>();
    EXPECT_EQ(shot.GetTransform().Parent(), &target.GetTransform());
    target.GetTransform().SetPosition({1.5f, 0.5f, 5.0f}); // it moves; the shot follows
    Seconds(0.5f);
    // It came home although its target had moved during the flight.
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
    EXPECT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 2);

    // Switched off so that the first shooter plays no further part. The next call replaces `aim`,
    // which from then on belongs to the second shooter.
    aiming.GetGameObject().SetActive(false);
    ShootMechanism& straight = MakeShooter(1.0f, 10.0f, false);
    EXPECT_FALSE(aim->GetGameObject().ActiveSelf()); // the trigger is off without aiming
    straight.Fire();
    ThrowObject& free = *Flying(pools).at(0);
    EXPECT_EQ(&free.GetTransform().Parent()->GetGameObject(), &pools.GetGameObject());
}

TEST_F(ShootingTest, TheAimingTriggerTracksTwoShootablesAndPromotesTheQueuedOne) {
    MakePools();
    MakeShooter(1.0f, 10.0f, true);
    // The waits between the targets fix the order in which they enter: the first is aimed at, the
    // second is queued, and the third finds both places taken. All three stand within the range of
    // 10.
    engine::GameObject& first = MakeTarget("First", {0.0f, 0.5f, 3.0f});
    Seconds(0.05f);
    engine::GameObject& second = MakeTarget("Second", {0.0f, 0.5f, 5.0f});
    Seconds(0.05f);
    engine::GameObject& third = MakeTarget("Third", {0.0f, 0.5f, 7.0f});
    Seconds(0.05f);
    EXPECT_EQ(aim->GetShotObject(), &first.GetTransform());
    first.GetTransform().SetPosition({0.0f, 0.5f, -20.0f}); // leaves the trigger
    Seconds(0.05f);
    EXPECT_EQ(aim->GetShotObject(), &second.GetTransform());
    second.GetTransform().SetPosition({0.0f, 0.5f, -40.0f});
    Seconds(0.05f);
    // The third came while two were tracked: it is never aimed at unless it enters again.
    EXPECT_EQ(aim->GetShotObject(), nullptr);
    // Leaving and coming back has to happen in separate steps; without the wait in between, the
    // trigger would see no exit and no new entry.
    third.GetTransform().SetPosition({0.0f, 0.5f, -60.0f});
    Seconds(0.05f);
    third.GetTransform().SetPosition({0.0f, 0.5f, 7.0f});
    Seconds(0.05f);
    EXPECT_EQ(aim->GetShotObject(), &third.GetTransform());
}

TEST_F(ShootingTest, AShotFromATypeWithoutAPoolIsSkippedWithTheErrorNamingTheType) {
    MakePools(2, 9);
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, false);
    // This weapon fires arrows, for which no pool was made here.
    mechanism.shooterType = WeaponType::Arc;
    engine::LogCapture log;
    // The shot must be dropped without a crash, with a single error as the only trace.
    mechanism.Fire();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target Item Pool not found!! - item type : Arrow"));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
}

TEST_F(ShootingTest, AProjectileLodgedInATargetComesHomeBeforeTheTargetIsDestroyed) {
    ItemPoolManager& pools = MakePools(1);
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, true);
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::GameObject& target = MakeTarget("Target", {0.0f, 0.5f, 6.0f});
    target.GetTransform().SetParent(&level->GetTransform());
    Seconds(0.1f);
    mechanism.Fire();
    ThrowObject* shot = target.GetComponentInChildren<ThrowObject>();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->IsLodged());
    // Has to run before the level is destroyed: the lodged projectile is a child of the target,
    // the target a child of the level, and all of them would go together.
    pools.ReturnLodgedUnder(level->GetTransform());
    engine::Object::DestroyImmediate(level);
    Frame();
    ASSERT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 1);
    // The pool of one hands out the very same object, so it survived the destruction.
    EXPECT_EQ(pools.Pull(ThrowObjectType::GunBullet), shot);
}

TEST_F(ShootingTest, AProjectileLodgedOutsideTheUnloadedLevelStaysWhereItIs) {
    ItemPoolManager& pools = MakePools(1);
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, true);
    engine::GameObject* level = engine::GameObject::Create("Level");
    // Not parented to the level, unlike in the test before, so unloading that level must not touch
    // what is lodged here.
    engine::GameObject& target = MakeTarget("Target", {0.0f, 0.5f, 6.0f});
    Seconds(0.1f);
    mechanism.Fire();
    ThrowObject* shot = target.GetComponentInChildren<ThrowObject>();
    ASSERT_NE(shot, nullptr);
    pools.ReturnLodgedUnder(level->GetTransform());
    EXPECT_TRUE(shot->IsLodged());
    EXPECT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 0);
    // Once its target is part of the level going away, it comes home.
    target.GetTransform().SetParent(&level->GetTransform());
    pools.ReturnLodgedUnder(level->GetTransform());
    EXPECT_EQ(pools.IdleCount(ThrowObjectType::GunBullet), 1);
}

TEST_F(ShootingTest, OnlyAThrownShotFlyingFreeLandsWithTheImpactEffect) {
    engine::ResourceStore::Get().AddText("Dust", R"({ "type": "Template", "root": { "name": "Dust" } })");
    engine::GameObject* effects = engine::GameObject::Create("PoolManager", nullptr, false);
    auto* pool = effects->AddComponent<PlimsettGame::Managers::PoolManager>();
    // The impact effect is taken from entry 4, so the list needs five entries; the first four stay
    // empty. The manager is inactive until its list is complete.
    pool->poolItems.resize(5);
    pool->poolItems[4].templateObject = engine::ResourceStore::Get().FindTemplate("Dust");
    pool->poolItems[4].amount = 2;
    effects->SetActive(true);
    ItemPoolManager& pools = MakePools(3);
    ShootMechanism& straight = MakeShooter(1.0f, 5.0f, false);
    // Both guns stand at the origin and face the same target. Only this one aims, so the straight
    // gun's shot ignores the target and lands freely after 5 units.
    ShootMechanism& aimed = MakeShooter(1.0f, 10.0f, true);
    MakeTarget("Target", {0.0f, 0.5f, 4.0f});
    Seconds(0.1f);
    struct Case {
        ShootMechanism* gun;
        bool linear;
        int effects;
    };
    // Thrown and free: one effect where it lands. Linear, or onto a target: none.
    for (const Case& c : {Case{&straight, false, 1}, Case{&straight, true, 0}, Case{&aimed, false, 0}}) {
        // Takes a projectile out, sets how it flies and puts it back. The case relies on the next
        // Fire drawing this same projectile, the one returned last.
        for (ThrowObject* idle : std::vector<ThrowObject*>{pools.Pull(ThrowObjectType::GunBullet)}) {
            idle->linearMovement = c.linear;
            pools.Push(ThrowObjectType::GunBullet, *idle);
        }
        const int before = pool->OutCount(4);
        c.gun->Fire();
        // Enough for either gun: 5 units take 0.25 s at 20 per second, 10 units take 0.5 s.
        Seconds(0.6f);
        EXPECT_EQ(pool->OutCount(4) - before, c.effects) << "linear " << c.linear;
        Seconds(1.0f); // the effect goes back by itself
    }
}

TEST_F(ShootingTest, AProjectileWithoutSpeedLandsAtOnce) {
    ItemPoolManager& pools = MakePools(1);
    ShootMechanism& mechanism = MakeShooter(1.0f, 10.0f, false);
    mechanism.Fire();
    ThrowObject& shot = *Flying(pools).at(0);
    // Initialized a second time so that the new speed takes effect. At speed 0 the 10 units could
    // never be covered, so landing must not depend on covering them.
    shot.throwSpeed = 0.0f;
    shot.Initialize(10.0f, 1.0f, nullptr);
    Frame();
    Frame();
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace squadtest
