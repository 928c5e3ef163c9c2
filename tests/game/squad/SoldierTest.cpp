/*
 * Follows a soldier through its life: state changes that drive animator and gun, joining the
 * squad, running to a team slot, riding the conveyor as a recruit, and dying. The fixture builds
 * the soldier by hand with two models, of which the remote switch picks one. Tests call the
 * soldier's methods, step time and read state, triggers and position. Most waits follow from
 * distance and speed, 4 units per second normally and 8 with the alternative model.
 */
#include "tests/game/squad/SquadFixture.h"

#include "engine/anim/HumanoidAnimationSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/tween/Tweens.h"
#include "game/squad/MiniArea.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/visuals/GameModels.h"
#include "game/visuals/MaterialAsset.h"
#include "game/visuals/SkinnedModel.h"

#include <memory>

namespace squadtest {
namespace {

using Game::Scripts::Gorvane::Shooting::ShootMechanism;
using Game::Scripts::Gorvane::Soldiers::Soldier;
using Game::Scripts::Gorvane::Soldiers::SoldierState;
using Game::Visuals::SkinnedModel;

class SoldierTest : public SquadFixture {
protected:
    void SetUp() override {
        SquadFixture::SetUp();
        // Has to be in the store before a soldier is built, because MakeSoldier looks it up by
        // name.
        engine::ResourceStore::Get().AddText(
            "Dead", R"({ "type": "MaterialAsset", "fields": { "color": [0.3, 0.3, 0.3, 1] } })");
        // Its run trigger is called "Run" where the main model's is "Running", so a test can tell
        // which animator was driven.
        remoteSet = std::make_unique<engine::HumanoidAnimationSet>(
            "Remote", engine::HumanoidParameterNames{.run = "Run"});
    }
    void TearDown() override {
        SquadFixture::TearDown();
        // Released only after the base teardown, because the soldiers' animators hold a pointer to
        // the controller it owns.
        remoteSet.reset();
    }

    // A soldier as its template builds it: the main model with its animator and gun, and the
    // alternative model with its own animator.
    Soldier& MakeSoldier(const engine::Vector3& position = {}) {
        // Inactive until all fields are set, so the soldier starts with its animators, gun and
        // material in place. The fixture's pointers to model, animators and gun follow the soldier
        // made last; a test with several soldiers reaches the earlier ones only through the
        // returned references.
        engine::GameObject* root = engine::GameObject::Create("Soldier", nullptr, false);
        root->GetTransform().SetPosition(position);
        engine::GameObject* body = engine::GameObject::Create("Body", &root->GetTransform());
        model = body->AddComponent<SkinnedModel>();
        animator = body->AddComponent<engine::Animator>();
        animator->SetController(&Game::Visuals::GameModels::HumanoidController());
        engine::GameObject* alternative = engine::GameObject::Create("Remote", &root->GetTransform());
        Game::Visuals::GameModels::Soldier(alternative->GetTransform(), engine::Color::White());
        remote = alternative->AddComponent<engine::Animator>();
        remote->SetController(&remoteSet->Controller());
        gun = root->AddComponent<ShootMechanism>();
        gun->rate = 2.0f;
        gun->range = 10.0f;
        gun->animator = animator;
        auto* soldier = root->AddComponent<Soldier>();
        soldier->animator = animator;
        soldier->shootMechanism = gun;
        soldier->layerTransitionDuration = 0.2f;
        soldier->movementSpeed = 4.0f;
        soldier->remoteSpeed = 8.0f;
        soldier->meshRenderer = model;
        soldier->deadMaterial = engine::ResourceStore::Get().Find<Game::Visuals::MaterialAsset>("Dead");
        soldier->skinIndex = SkinnedModel::Uniform;
        soldier->realModels.emplace_back(body);
        soldier->remoteModel = remote;
        root->SetActive(true);
        Frame();
        return *soldier;
    }

    std::unique_ptr<engine::HumanoidAnimationSet> remoteSet;
    SkinnedModel* model = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animator* remote = nullptr;
    ShootMechanism* gun = nullptr;
};

TEST_F(SoldierTest, StateChangesFireTheirTriggerAndSwitchTheGun) {
    Soldier& soldier = MakeSoldier();
    soldier.UpdateSoldierState(SoldierState::Idle); // already idle: nothing fires
    EXPECT_FALSE(animator->IsTriggerSet("Idle"));

    soldier.UpdateSoldierState(SoldierState::Running);
    EXPECT_TRUE(animator->IsTriggerSet("Running"));
    EXPECT_FALSE(gun->IsShooting());
    soldier.UpdateSoldierState(SoldierState::Shoot);
    EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
    EXPECT_TRUE(gun->IsShooting());
    // The gun's rate has become the clip speed.
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 2.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f); // faded in over 0.2 s
    EXPECT_TRUE(animator->IsInState(1, "Shoot"));

    gun->StopShooting(); // asking for Shoot again must not start it again
    soldier.UpdateSoldierState(SoldierState::Shoot);
    EXPECT_FALSE(gun->IsShooting());
    // Started again so that the change to Idle below has a running gun to stop.
    gun->StartShooting();

    soldier.UpdateSoldierState(SoldierState::Idle);
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_FLOAT_EQ(animator->GetFloat("UpBodySpeed"), 1.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f); // a fade to 0 drops at its first update
    EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Idle);
}

TEST_F(SoldierTest, ALevelStartRunsAndShootsOnlySquadMembers) {
    Soldier& recruit = MakeSoldier();
    // Before joining, the level start must leave it idle.
    recruit.OnLevelStart();
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Idle);
    recruit.JoinTheTeam();
    recruit.OnLevelStart();
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Shoot);
    // No frame has run yet, so both triggers are still waiting to be consumed and can be seen
    // together.
    EXPECT_TRUE(animator->IsTriggerSet("Running")); // both transitions fire
    EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
    recruit.OnLevelSuccess();
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Idle);
}

TEST_F(SoldierTest, DeathPlaysOnceWithTheDeadMaterialAndLeavesStateAndGunAlone) {
    Soldier& soldier = MakeSoldier();
    soldier.JoinTheTeam();
    soldier.OnLevelStart();
    Seconds(0.5f);
    const engine::Material* alive = model->GetMaterial(SkinnedModel::Uniform);
    soldier.Dead();
    EXPECT_TRUE(animator->IsTriggerSet("Dead"));
    EXPECT_TRUE(animator->ApplyRootMotion());
    EXPECT_NE(model->GetMaterial(SkinnedModel::Uniform), alive);
    // 0.3 is the red of the "Dead" asset, which shows that the right material came in and not just
    // a different one.
    EXPECT_FLOAT_EQ(model->GetMaterial(SkinnedModel::Uniform)->GetColor().r, 0.3f);
    // Dying changes neither the state nor the gun; it is the animation that ends the shooting.
    EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Shoot);
    EXPECT_TRUE(gun->IsShooting());
    Seconds(0.3f);
    // The fall puts the gun down, so no firing frame comes any more.
    EXPECT_TRUE(animator->IsInState(1, "Empty"));
    EXPECT_TRUE(animator->IsInState(0, "Dead"));

    // Cleared by hand so that a second death, if it played, would show up as a newly set trigger.
    animator->ResetTrigger("Dead");
    soldier.Dead();
    EXPECT_FALSE(animator->IsTriggerSet("Dead"));
    soldier.OnLevelSuccess(); // the dead stay as they fell
    EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Shoot);
}

TEST_F(SoldierTest, ASoldierOnItsSlotTurnsArrivesAtOnceAndStraightensUp) {
    engine::GameObject* slot = engine::GameObject::Create("Slot");
    Soldier& soldier = MakeSoldier();
    // With its world position not kept, the soldier sits exactly on the slot and has no way to
    // run.
    soldier.GetTransform().SetParent(&slot->GetTransform(), false);
    // The argument decides what follows the arrival: shooting with true, as here, and standing
    // idle with false, as in the next test.
    soldier.GoToTeamPoint(true);
    EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Running);
    Seconds(0.15f);
    EXPECT_TRUE(soldier.IsMoving()); // straightening
    EXPECT_EQ(soldier.GetTransform().LocalPosition(), engine::Vector3::Zero());
    Seconds(0.3f);
    EXPECT_FALSE(soldier.IsMoving());
    EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Shoot);
    EXPECT_NEAR(soldier.GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(SoldierTest, InFrontOfOrBehindItsPointASoldierTurnsTheSameWayAndRunsThere) {
    float headings[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        Soldier& soldier = MakeSoldier();
        soldier.GetTransform().SetParent(&slot->GetTransform(), false);
        // The two starting points differ only in the sign of z, and the turn must not depend on
        // it. Each round has its own slot and soldier.
        soldier.GetTransform().SetLocalPosition({1.0f, 0.0f, i == 0 ? 2.0f : -2.0f});
        soldier.GoToTeamPoint(false);
        Seconds(0.1f);
        headings[i] = soldier.GetTransform().EulerAngles().y;
        Seconds(1.0f); // sqrt(5) units at 4 per second, then 0.25 s
        EXPECT_LT(soldier.GetTransform().LocalPosition().Magnitude(), 1e-4f);
        EXPECT_EQ(soldier.GetSoldierState(), SoldierState::Idle);
    }
    EXPECT_NEAR(headings[0], headings[1], 1e-3f);
}

TEST_F(SoldierTest, ARecruitThatMeetsNoWaitingAreaRidesToTheEndPointAndVanishes) {
    Soldier& recruit = MakeSoldier({0.0f, 1.0f, 90.0f});
    const engine::ObjectId id = recruit.GetGameObject().Id();
    // Six units to the conveyor take 1.5 s and the ten along it 2.5 s, so the 4.7 s waited in all
    // leave some room.
    recruit.GoToMiniArea(); // runs from x 0 to the conveyor at -6, then 10 units to z 100
    Seconds(0.2f);
    // It started at height 1 and has to run on the ground.
    EXPECT_FLOAT_EQ(recruit.GetTransform().Position().y, 0.0f);
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Running);
    Seconds(1.7f);
    EXPECT_NEAR(recruit.GetTransform().Position().x, -6.0f, 1e-3f);
    Seconds(2.8f);
    EXPECT_EQ(engine::Object::Find(id), nullptr);
}

TEST_F(SoldierTest, ARecruitRunsToAConveyorOnItsRightAsWell) {
    settings->conveyorPosition = 6.0f;
    Soldier& recruit = MakeSoldier({2.0f, 0.0f, 90.0f});
    recruit.GoToMiniArea(); // 4 units at 4 per second, facing +x
    Seconds(0.5f);
    EXPECT_NEAR(recruit.GetTransform().EulerAngles().y, 90.0f, 1e-2f);
    // After 0.5 s about 2 of the 4 units are done, near x 4. The bounds only make sure that it is
    // running and has not jumped to the conveyor.
    const float halfway = recruit.GetTransform().Position().x;
    EXPECT_GT(halfway, 2.5f);
    EXPECT_LT(halfway, 5.5f);
    Seconds(0.8f);
    EXPECT_NEAR(recruit.GetTransform().Position().x, 6.0f, 1e-3f);
}

TEST_F(SoldierTest, ARecruitRidingPastAWaitingAreaWaitsThereButSquadMembersRunOn) {
    engine::GameObject* area = engine::GameObject::Create("Area", nullptr, false);
    area->GetTransform().SetPosition({-6.0f, 0.0f, 20.0f});
    area->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::GameObject* point = engine::GameObject::Create("Point", &area->GetTransform());
    point->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    area->AddComponent<Game::Scripts::Gorvane::MiniArea>()->waitingPoints.emplace_back(
        &point->GetTransform());
    area->SetActive(true);
    // Both ride at x -6 toward the area at z 20: the recruit has 8 units to go, about 2 s, the
    // member 10 units, about 2.5 s.
    Soldier& member = MakeSoldier({-6.0f, 0.0f, 10.0f});
    member.JoinTheTeam();
    Soldier& recruit = MakeSoldier({-6.0f, 0.0f, 12.0f});
    for (Soldier* soldier : {&member, &recruit}) {
        soldier->GetGameObject().AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        soldier->GoToLevelEnd(); // riding the conveyor at 4 units per second
    }
    Seconds(2.5f);
    // Waiting means becoming a child of the waiting point, 2 units beside the conveyor, and then
    // running over to it.
    EXPECT_EQ(recruit.GetTransform().Parent(), &point->GetTransform());
    EXPECT_EQ(member.GetTransform().Parent(), nullptr);
    Seconds(1.0f);
    EXPECT_LT(recruit.GetTransform().LocalPosition().Magnitude(), 1e-3f);
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Idle);
    // 10 + 3.5 s at 4 per second is about 24, so it rode through the area without stopping.
    EXPECT_GT(member.GetTransform().Position().z, 22.0f);
}

TEST_F(SoldierTest, WithTheRemoteSwitchOnOnlyTheAlternativeModelShowsAndRuns) {
    // Has to be set before the soldier is built, since the model is already chosen when
    // MakeSoldier returns.
    doubles->remoteConfig.SetBool("remote_is_active", true);
    Soldier& soldier = MakeSoldier();
    EXPECT_FALSE(model->GetGameObject().ActiveSelf());
    EXPECT_TRUE(remote->GetGameObject().ActiveSelf());
    soldier.JoinTheTeam();
    soldier.OnLevelStart();
    EXPECT_TRUE(remote->IsTriggerSet("Run")); // shooting runs on the alternative model
    engine::GameObject* slot = engine::GameObject::Create("Slot");
    soldier.GetTransform().SetParent(&slot->GetTransform(), false);
    // Four units from the slot: at the normal speed of 4 they would take a full second, so
    // arriving within 0.65 s proves that the remote speed is used.
    soldier.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    soldier.GoToTeamPoint(true);
    Seconds(0.1f + 0.5f + 0.05f); // 4 units at the remote speed of 8
    EXPECT_LT(soldier.GetTransform().LocalPosition().Magnitude(), 0.05f);
}

} // namespace
} // namespace squadtest
