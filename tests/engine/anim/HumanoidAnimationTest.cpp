/*
 * Plays the humanoid clips on a small test model through a controller built by
 * HumanoidAnimationSet, and checks the poses, states and fire events that result. A test sets
 * triggers and layer weights on the animator, steps time with Frames, then reads the bones back in
 * the model's own space. Layer 0 carries the body's states and layer 1 the shooting upper body,
 * whose clip speed comes from UpBodySpeed. The animator holds on to a controller that lives inside
 * the set, so a set has to outlive its use by a model.
 */
#include "AnimTestScene.h"

#include "engine/anim/HumanoidAnimationSet.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/Log.h"

#include <memory>

namespace {

using animtest::ExpectRotationNear;
using animtest::Frames;
using animtest::Model;
using engine::Quaternion;
using engine::Vector3;

class HumanoidAnimationTest : public animtest::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        set = std::make_unique<engine::HumanoidAnimationSet>("Soldier");
        model = std::make_unique<Model>();
        model->animator->SetController(&set->Controller());
    }
    void TearDown() override {
        // The model goes first because its animator was given the address of the set's controller.
        // The base class was set up before both and is torn down after them.
        model.reset();
        set.reset();
        AnimTest::TearDown();
    }

    // Where a bone's limb points, in the model's space.
    Vector3 Pointing(std::string_view bone, Vector3 boneAxis) const {
        // The bone's rotation turns the limb's own axis into a world direction, and the inverse
        // transform takes that into the root's frame: y is up and z forward whichever way the
        // model faces. An arm hanging straight down gives y = -1, one aiming ahead z = 1.
        return model->root->GetTransform().InverseTransformDirection(model->Bone(bone).Rotation() * boneAxis);
    }
    // What the soldier does at level start: run, then shoot with the upper body at a fire rate.
    void StartShooting(float rate) const {
        model->animator->SetTrigger("Running");
        model->animator->SetTrigger("Shoot");
        model->animator->SetLayerWeight(1, 1.0f);
        model->animator->SetFloat("UpBodySpeed", rate);
    }

    std::unique_ptr<engine::HumanoidAnimationSet> set;
    std::unique_ptr<Model> model;
};

TEST_F(HumanoidAnimationTest, EveryClipDrivesOnlyBonesTheModelHas) {
    engine::LogCapture log;
    for (const char* trigger : {"Idle", "Running", "Shoot", "Dead", "TPose"}) {
        // One model takes the triggers in turn, so each 30 frames also cover the change from the
        // clip before. Full weight keeps the upper-body layer in play throughout.
        model->animator->SetLayerWeight(1, 1.0f);
        model->animator->SetTrigger(trigger);
        Frames(30);
    }
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(HumanoidAnimationTest, IdleHangsTheArmsAndRunSwingsTheLegsInOpposition) {
    Frames(30);
    // Below -0.9 means within about 26 degrees of straight down; an arm held out sideways would
    // give 0.
    EXPECT_LT(Pointing("LeftArm", Vector3::Left()).y, -0.9f);
    EXPECT_LT(Pointing("RightArm", Vector3::Right()).y, -0.9f);

    model->animator->SetTrigger("Running");
    Frames(30);
    float leftAhead = 0.0f;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        const float left = Pointing("LeftLeg", Vector3::Down()).z;
        const float right = Pointing("RightLeg", Vector3::Down()).z;
        // One leg ahead and the other behind gives a negative product; the small allowance covers
        // the frames where both pass the vertical. Two motionless legs would pass as well, which
        // is why leftAhead is checked after the loop.
        EXPECT_LE(left * right, 1e-4f);
        leftAhead = std::fmax(leftAhead, left);
    }
    EXPECT_GT(leftAhead, 0.5f);
}

TEST_F(HumanoidAnimationTest, ShootingAimsForwardWhileTheLegsRunAndFiresAtTheRate) {
    StartShooting(2.0f);
    Frames(180);
    // Clip time 6 s at twice the speed: firing frames at 0.05 s into every 0.5 s play.
    EXPECT_EQ(model->events->Count(engine::HumanoidClips::FireEvent), 12);
    EXPECT_EQ(model->animator->CurrentStateName(0), "Run");
    EXPECT_EQ(model->animator->CurrentStateName(1), "Shoot");
    EXPECT_GT(Pointing("RightArm", Vector3::Right()).z, 0.95f);
    EXPECT_GT(Pointing("Gun", Vector3::Right()).z, 0.95f);
    // Comparing the leg with itself nine frames later shows that the run clip still moves it under
    // a shooting layer at full weight.
    const Quaternion leg = model->Bone("LeftLeg").LocalRotation();
    Frames(9);
    EXPECT_GT(Quaternion::Angle(leg, model->Bone("LeftLeg").LocalRotation()), 5.0f);
}

TEST_F(HumanoidAnimationTest, IdlingRunningOrDyingStopsTheFiringEvenAtFullWeight) {
    for (const char* trigger : {"Idle", "Running", "Dead"}) {
        SCOPED_TRACE(trigger);
        StartShooting(1.0f);
        Frames(60);
        // The event count carries on from one trigger to the next, so each round compares with its
        // own snapshot. Equality leaves no room for even one late shot while the layer leaves
        // Shoot.
        const int fired = model->events->Count(engine::HumanoidClips::FireEvent);
        EXPECT_GT(fired, 0);
        model->animator->SetTrigger(trigger);
        Frames(120);
        EXPECT_EQ(model->events->Count(engine::HumanoidClips::FireEvent), fired);
        EXPECT_EQ(model->animator->CurrentStateName(1), "Empty");
    }
}

TEST_F(HumanoidAnimationTest, DeathLaysTheBodyDownAndRootMotionSlidesItBack) {
    struct Case {
        bool rootMotion;
        Vector3 expectedRoot;
    };
    // The soldier faces +x; root motion moves it along its own back.
    for (const Case& c : {Case{false, {0, 0, 0}}, Case{true, {-0.4f, 0, 0}}}) {
        SCOPED_TRACE(c.rootMotion);
        Model soldier("Dying");
        // With the model's forward turned to world +x, a slide of 0.4 backwards reads as x = -0.4
        // and leaves z alone. Without root motion the root must stay at the origin.
        soldier.root->GetTransform().SetEulerAngles({0, 90, 0});
        soldier.animator->SetController(&set->Controller());
        soldier.animator->SetApplyRootMotion(c.rootMotion);
        soldier.animator->SetTrigger("Dead");
        Frames(120);
        const Vector3 root = soldier.root->GetTransform().Position();
        EXPECT_NEAR(root.x, c.expectedRoot.x, 1e-3f);
        EXPECT_NEAR(root.z, c.expectedRoot.z, 1e-3f);
        // The hips drop from their built height of 0.9 in both cases: the fall is in the clip's
        // bones and does not depend on root motion.
        EXPECT_NEAR(soldier.Bone("Hips").LocalPosition().y, 0.15f, 1e-3f);
        // Lying on its back: the spine points backwards along the ground.
        const Vector3 spine =
            soldier.root->GetTransform().InverseTransformDirection(soldier.Bone("Spine").Up());
        EXPECT_LT(spine.z, -0.9f);
        engine::Object::DestroyImmediate(soldier.root);
    }
}

TEST_F(HumanoidAnimationTest, TPoseReturnsEveryBoneToHowTheModelWasBuilt) {
    StartShooting(1.0f);
    Frames(40);
    // At full weight the shooting layer would go on holding the arms in the aim, so it is taken
    // out before the T-pose is judged.
    model->animator->SetLayerWeight(1, 0.0f);
    model->animator->SetTrigger("TPose");
    Frames(2);
    for (const std::string_view bone : engine::HumanoidBones::All) {
        SCOPED_TRACE(bone);
        ExpectRotationNear(model->Bone(bone).LocalRotation(), Quaternion::Identity());
    }
    EXPECT_EQ(model->Bone("Hips").LocalPosition(), Vector3(0, 0.9f, 0));
    EXPECT_EQ(model->Bone("Gun").LocalPosition(), Vector3(0.6f, 0, 0));
}

TEST_F(HumanoidAnimationTest, TheAlternativeModelListensToItsOwnTriggerNames) {
    engine::HumanoidParameterNames names;
    names.run = "Run";
    const engine::HumanoidAnimationSet alternative("AlternativeSoldier", names);
    model->animator->SetController(&alternative.Controller());
    model->animator->SetTrigger("Run");
    Frames(1);
    EXPECT_EQ(model->animator->CurrentStateName(0), "Run");
    // The alternative set is a local and is destroyed before TearDown reaches the model, so the
    // animator has to let go of its controller here.
    model->animator->SetController(nullptr);
}

} // namespace
