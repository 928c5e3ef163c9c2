/*
 * Drives an Animator through a two-layer controller and checks bone rotations, current states,
 * triggers, events and warnings. SetUp builds the clips, then the controller that points at them,
 * then a Model that plays it. Tests set triggers, floats and weights, step time with Frames, and
 * read the effect on pose and state afterwards, mostly through Arm and Fired. Layers are addressed
 * by number: 0 is the base and 1 the upper layer, which starts at weight 0 and so neither shows
 * nor calls events until a test raises it.
 */
#include "AnimTestScene.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <memory>

namespace {

using animtest::ExpectRotationNear;
using animtest::Frames;
using animtest::Model;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Quaternion;
using engine::Vector3;

// With its single key the clip shows the same rotation at any time, so a test can compare poses
// without regard to the clip's progress. The length then matters just for events and normalized
// time.
std::unique_ptr<AnimationClip> Hold(const char* name, const char* bone, Vector3 euler, float length = 1.0f,
                                    bool loop = true) {
    auto clip = std::make_unique<AnimationClip>(name, length, loop);
    clip->AddKeyframedTrack(bone, AnimatedProperty::LocalRotation, {{0.0f, euler}});
    return clip;
}

// Two layers over the right arm and the left leg: the base holds poses, the upper layer aims
// and fires "Fire" at 0.1 s of every 0.5 s play, at the speed of the "Rate" float.
class AnimatorTest : public animtest::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        down = Hold("Down", "RightArm", {0, 0, -60});
        up = Hold("Up", "RightArm", {0, 0, 60});
        aim = Hold("Aim", "RightArm", {0, -90, 0}, 0.5f);
        // The upper layer's mask leaves out LeftLeg, so this track must have no effect there; a
        // leg that turns gives a leaking mask away.
        aim->AddKeyframedTrack("LeftLeg", AnimatedProperty::LocalRotation, {{0.0f, {45, 0, 0}}});
        aim->AddEvent(0.1f, "Fire");

        controller = std::make_unique<AnimatorController>("Test");
        AnimatorController& c = *controller;
        c.AddFloat("Rate", 1.0f);
        c.AddTrigger("Down");
        c.AddTrigger("Up");
        c.AddTrigger("Aim");
        c.AddTrigger("Lower");
        // Added first and so number 0. Tests use the numbers 0 and 1 directly, so the order of the
        // two layers matters.
        const int base = c.AddLayer("Base");
        // No default state is set, and the animator starts in this first one. Several tests count
        // on the arm being at -60 degrees from the start.
        c.AddState(base, {"Down", down.get(), 1.0f, ""});
        c.AddState(base, {"Up", up.get(), 1.0f, ""});
        c.AddTransition(base, {"", "Down", "Down", false, 1.0f, 0.0f, false});
        c.AddTransition(base, {"", "Up", "Up", false, 1.0f, 0.0f, false});
        const int upper = c.AddLayer("Upper", 0.0f, {"RightArm", "Gun"});
        // Has no clip, so while the upper layer is here the base pose shows through at any weight.
        c.AddState(upper, {"Empty", nullptr, 1.0f, ""});
        c.AddState(upper, {"Aim", aim.get(), 1.0f, "Rate"});
        c.AddTransition(upper, {"", "Aim", "Aim", false, 1.0f, 0.0f, false});
        // The one transition that doesn't start from any state: "Lower" has an effect in Aim and
        // nowhere else.
        c.AddTransition(upper, {"Aim", "Empty", "Lower", false, 1.0f, 0.0f, false});

        model = std::make_unique<Model>();
        model->animator->SetController(controller.get());
    }
    // The controller goes before the clips, because its states point at them.
    void TearDown() override {
        model.reset();
        controller.reset();
        down.reset();
        up.reset();
        aim.reset();
        AnimTest::TearDown();
    }

    // The arm's rotation relative to its parent, so a turning spine or hip would not change it.
    Quaternion Arm() const { return model->Bone("RightArm").LocalRotation(); }
    int Fired() const { return model->events->Count("Fire"); }

    std::unique_ptr<AnimationClip> down, up, aim;
    std::unique_ptr<AnimatorController> controller;
    std::unique_ptr<Model> model;
};

TEST_F(AnimatorTest, ClipEventsComeTwiceAsOftenAtDoubleSpeed) {
    struct Case {
        const char* name;
        float rate;
        float animatorSpeed;
        int fired;
    };
    // 3 s of play: at speed 1 the event at 0.1 s of each 0.5 s play comes at 0.1, 0.6, ... 2.6.
    const Case cases[] = {
        {"normal", 1.0f, 1.0f, 6},
        {"rate 2", 2.0f, 1.0f, 12},
        {"animator speed 2", 1.0f, 2.0f, 12},
        {"both", 2.0f, 2.0f, 24},
        {"rate 0 holds the clip", 0.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model shooter("Shooter");
        shooter.animator->SetController(controller.get());
        // Full weight is needed here, as a layer at weight 0 calls no events.
        shooter.animator->SetLayerWeight(1, 1.0f);
        shooter.animator->SetFloat("Rate", c.rate);
        shooter.animator->SetSpeed(c.animatorSpeed);
        shooter.animator->SetTrigger("Aim");
        Frames(180);
        EXPECT_EQ(shooter.events->Count("Fire"), c.fired);
        // Model doesn't destroy its objects, so without this the shooters of earlier cases would
        // play on through the later ones.
        engine::Object::DestroyImmediate(shooter.root);
    }
}

TEST_F(AnimatorTest, LayerWeightBlendsTheUpperLayerOverTheBaseOnItsMaskOnly) {
    model->animator->SetTrigger("Aim");
    const Quaternion base = Quaternion::Euler(0, 0, -60);
    const Quaternion aimed = Quaternion::Euler(0, -90, 0);
    // The closing 0 after 1 checks the way back: the blend must start from the base pose each
    // frame and not from the last blended one.
    for (const float weight : {0.0f, 0.25f, 0.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(weight);
        model->animator->SetLayerWeight(1, weight);
        Frames(1);
        EXPECT_FLOAT_EQ(model->animator->GetLayerWeight(1), weight);
        // At weight 0.25 the arm should stand a quarter of the way along the arc from the base
        // pose to the aimed one.
        ExpectRotationNear(Arm(), Quaternion::Slerp(base, aimed, weight));
        // The leg is outside the layer's mask.
        ExpectRotationNear(model->Bone("LeftLeg").LocalRotation(), Quaternion::Identity());
    }
    // Weights are held within 0 to 1, so 7 becomes 1.
    model->animator->SetLayerWeight(1, 7.0f);
    EXPECT_EQ(model->animator->GetLayerWeight(1), 1.0f);
    // The base layer has nothing below it to blend with, and its weight stays 1 whatever is set.
    model->animator->SetLayerWeight(0, 0.2f);
    EXPECT_EQ(model->animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, ALayerAtWeightZeroCallsNoEvents) {
    model->animator->SetTrigger("Aim");
    Frames(60);
    EXPECT_EQ(Fired(), 0);
    model->animator->SetLayerWeight(1, 0.3f);
    Frames(60);
    // One second is two plays of the 0.5 s clip, so two events are due. None of those passed over
    // at weight 0 are made up for.
    EXPECT_EQ(Fired(), 2);
}

TEST_F(AnimatorTest, TriggersSetInOneFrameAreTakenInTheOrderSet) {
    struct Case {
        std::vector<const char*> triggers;
        const char* state;
    };
    const Case cases[] = {
        {{"Up"}, "Up"},
        {{"Up", "Down"}, "Down"},
        {{"Down", "Up"}, "Up"},
        // Setting a trigger again moves it behind the others.
        {{"Up", "Down", "Up"}, "Up"},
    };
    for (const Case& c : cases) {
        // Puts the base layer back into a known state, so a case doesn't depend on where the one
        // before it ended.
        model->animator->Play("Down");
        for (const char* trigger : c.triggers) {
            model->animator->SetTrigger(trigger);
        }
        // One frame handles the whole queue. Each trigger here leads out of any state, so all are
        // taken in turn and the last decides: "Up" then "Down" ends in Down.
        Frames(1);
        EXPECT_EQ(model->animator->CurrentStateName(0), c.state);
        for (const char* trigger : c.triggers) {
            EXPECT_FALSE(model->animator->IsTriggerSet(trigger)) << trigger;
        }
    }
    // The last case ended in Up, so the arm must show that pose and not just the state's name.
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, 60));
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesWaitsUntilOneDoesOrItIsReset) {
    // "Lower" leads only out of Aim.
    model->animator->SetTrigger("Lower");
    Frames(2);
    // The upper layer is still in Empty, where nothing waits for "Lower", so the trigger stays
    // set.
    EXPECT_TRUE(model->animator->IsTriggerSet("Lower"));
    // Triggers are looked at in the order set: "Lower" came before the state it leads out of.
    model->animator->SetTrigger("Aim");
    Frames(1);
    EXPECT_EQ(model->animator->CurrentStateName(1), "Aim");
    Frames(1);
    // Frame one passes over "Lower" and takes "Aim"; frame two finds "Lower" still set and leaves
    // Aim by it. The layer's weight is 0 throughout, so states change even where nothing is shown.
    EXPECT_EQ(model->animator->CurrentStateName(1), "Empty");
    EXPECT_FALSE(model->animator->IsTriggerSet("Lower"));

    model->animator->SetTrigger("Aim");
    model->animator->SetTrigger("Lower");
    // Both triggers are set as before, but without "Lower" in the queue the layer must stay in
    // Aim.
    model->animator->ResetTrigger("Lower");
    Frames(1);
    EXPECT_EQ(model->animator->CurrentStateName(1), "Aim");
    EXPECT_FALSE(model->animator->IsTriggerSet("Lower"));
}

TEST_F(AnimatorTest, NamesTheControllerLacksWarnOncePerName) {
    engine::LogCapture log;
    Model other("Other");
    other.animator->SetController(controller.get());
    for (int i = 0; i < 3; ++i) {
        model->animator->SetTrigger("Jump");
        other.animator->SetTrigger("Jump");
        model->animator->SetFloat("Speed", 2.0f);
        // An unknown float reads as 0, even right after a value was set under that name.
        EXPECT_EQ(model->animator->GetFloat("Speed"), 0.0f);
        model->animator->SetLayerWeight(5, 1.0f);
        Frames(1);
    }
    // One each for the trigger, the float and the layer, despite three rounds. "Jump" is also set
    // on a second animator with the same controller and adds no warning of its own.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no trigger 'Jump'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no float 'Speed'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no layer 5"));
    EXPECT_EQ(model->animator->CurrentStateName(0), "Down");
}

TEST_F(AnimatorTest, DisablingFreezesThePoseAndStopsEvents) {
    model->animator->SetLayerWeight(1, 1.0f);
    model->animator->SetTrigger("Aim");
    Frames(30);
    // 30 frames are 0.5 s, which covers the event at 0.1 s but not the next one at 0.6 s.
    EXPECT_EQ(Fired(), 1);
    model->animator->SetEnabled(false);
    // Set while the animator is off: neither the trigger nor the weight may show yet, but both
    // must be remembered.
    model->animator->SetTrigger("Up");
    model->animator->SetLayerWeight(1, 0.0f);
    Frames(120);
    EXPECT_EQ(Fired(), 1);
    ExpectRotationNear(Arm(), Quaternion::Euler(0, -90, 0));

    model->animator->SetEnabled(true);
    Frames(1);
    // The first frame after enabling takes the waiting "Up" and the weight of 0, so the arm goes
    // straight from the aimed pose to the raised one.
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, 60));
}

TEST_F(AnimatorTest, FollowsScaledTimeUnlessSetToUnscaled) {
    model->animator->SetLayerWeight(1, 1.0f);
    model->animator->SetTrigger("Aim");
    // Stops scaled time, while Frames goes on stepping the runtime by real frame times.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(Fired(), 0);
    model->animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    Frames(60);
    // One second of unscaled time gives two events, though the time scale is still 0.
    EXPECT_EQ(Fired(), 2);
    // The time scale is shared by everything that runs, so the test puts it back itself.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheShownPoseOverItsDuration) {
    controller->AddTrigger("SlowUp");
    controller->AddTransition(0, {"", "Up", "SlowUp", false, 1.0f, 0.5f, false});
    // The controller has gained a trigger and a transition since SetUp handed it over, so it is
    // set again before they are used.
    model->animator->SetController(controller.get());
    // Shows the Down pose first, so that the fade has a known pose to start from.
    Frames(1);
    model->animator->SetTrigger("SlowUp");
    Frames(15); // 0.25 s of a 0.5 s fade
    EXPECT_TRUE(model->animator->IsInTransition(0));
    // Halfway from -60 to 60 degrees is 0. The fade turns 120 degrees in 30 frames, about 4 per
    // frame, so a tolerance of 0.5 still catches a fade that is one frame off.
    ExpectRotationNear(
        Arm(), Quaternion::Slerp(Quaternion::Euler(0, 0, -60), Quaternion::Euler(0, 0, 60), 0.5f), 0.5f);
    // 31 frames in all are 0.52 s, one frame beyond the fade, so rounding at its exact end doesn't
    // matter.
    Frames(16);
    EXPECT_FALSE(model->animator->IsInTransition(0));
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, 60));
}

TEST_F(AnimatorTest, BonesOutsideEveryClipAndUnknownBonesAreLeftAlone) {
    engine::LogCapture log;
    // The model has no bone called "Tail". The track is added to a clip already in use, and Rebind
    // makes the animator look up its targets again.
    aim->AddKeyframedTrack("Tail", AnimatedProperty::LocalRotation, {{0.0f, {10, 0, 0}}});
    model->animator->Rebind();
    // No clip drives Head, so a rotation set by hand must outlast both the frames and the second
    // Rebind.
    model->Bone("Head").SetLocalEulerAngles({0, 30, 0});
    Frames(2);
    model->animator->Rebind();
    Frames(2);
    // Two calls of Rebind meet the unknown bone, but it is reported once.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bone 'Tail'"));
    ExpectRotationNear(model->Bone("Head").LocalRotation(), Quaternion::Euler(0, 30, 0));
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, -60));
}

TEST_F(AnimatorTest, BonesOfANestedAnimatorBelongToIt) {
    // A second model inside the first, with its own animator and the same bone names.
    Model inner("Inner");
    // Joins Spine after the outer model's own bones, so the search in Arm still meets the outer
    // RightArm first.
    inner.root->GetTransform().SetParent(&model->Bone("Spine"), false);
    model->root->GetTransform().SetAsFirstSibling();
    Frames(1);
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, -60));
    // The inner animator has no controller, so its arm must keep the rotation it was built with.
    // The outer one would turn it to -60 degrees if it looked for bones beyond the nested
    // animator.
    ExpectRotationNear(inner.Bone("RightArm").LocalRotation(), Quaternion::Identity());
}

TEST_F(AnimatorTest, SwappingTheControllerRestoresTheBindPoseFirst) {
    Frames(1);
    ExpectRotationNear(Arm(), Quaternion::Euler(0, 0, -60));
    model->animator->SetController(nullptr);
    // Read without a step in between: taking the controller away restores the pose at once. Model
    // sets just positions on its bones, so the built rotation is the identity.
    ExpectRotationNear(Arm(), Quaternion::Identity());
    EXPECT_EQ(model->animator->LayerCount(), 0);
    Frames(1);
    ExpectRotationNear(Arm(), Quaternion::Identity());
}

TEST_F(AnimatorTest, AModelTakingOverADestroyedOnesStoragePlaysAsAFreshOne) {
    // A one-layer controller on fewer bones, so taken-over tables are both larger and stale.
    std::unique_ptr<AnimationClip> kick = Hold("Kick", "LeftLeg", {30, 0, 0});
    AnimatorController small("Small");
    // The inner call adds the layer and returns its number, which the outer one needs to place the
    // state.
    small.AddState(small.AddLayer("Base"), {"Kick", kick.get(), 1.0f, ""});
    engine::AnimationSystem& system = engine::Runtime::Get().Service<engine::AnimationSystem>();

    struct Case {
        const char* name;
        AnimatorController* controller;
    };
    const Case cases[] = {{"same controller", controller.get()}, {"other controller", &small}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Played into the upper layer at full weight, mid-way through its clip.
        Model used("Used");
        used.animator->SetController(controller.get());
        used.animator->SetLayerWeight(1, 1.0f);
        used.animator->SetTrigger("Up");
        used.animator->SetTrigger("Aim");
        // 20 frames are 0.33 s, enough for "Fire" to be called and for the clip to stand in
        // mid-play, so the storage left behind differs clearly from a new one.
        Frames(20);
        engine::Object::DestroyImmediate(used.root);
        Frames(1); // frees the destroyed object
        ASSERT_EQ(system.KeptStorageCount(), 1u);

        Model taking("Taking");
        // This call takes the one kept storage, as the count of 0 below confirms. The fresh model
        // has to come after it, or it would get the used storage instead.
        taking.animator->SetController(c.controller);
        EXPECT_EQ(system.KeptStorageCount(), 0u);
        Model fresh("Fresh");
        fresh.animator->SetController(c.controller);
        // Compares after 10, 20 and 30 frames, because a leftover clip time or weight may show at
        // one moment and not at another.
        for (int frame = 0; frame < 3; ++frame) {
            Frames(10);
            for (const char* bone : {"RightArm", "LeftLeg", "Head", "Gun"}) {
                SCOPED_TRACE(bone);
                ExpectRotationNear(taking.Bone(bone).LocalRotation(), fresh.Bone(bone).LocalRotation());
            }
            for (int layer = 0; layer < fresh.animator->LayerCount(); ++layer) {
                EXPECT_EQ(taking.animator->CurrentStateName(layer), fresh.animator->CurrentStateName(layer));
                EXPECT_FLOAT_EQ(taking.animator->GetLayerWeight(layer),
                                fresh.animator->GetLayerWeight(layer));
                EXPECT_FLOAT_EQ(taking.animator->NormalizedTime(layer),
                                fresh.animator->NormalizedTime(layer));
            }
        }
        EXPECT_EQ(taking.animator->LayerCount(), fresh.animator->LayerCount());
        // Neither upper layer has any weight, so no event is due. A full weight and a running Aim
        // left over from the used model would show up here as an extra "Fire".
        EXPECT_EQ(taking.events->names, fresh.events->names);
        engine::Object::DestroyImmediate(fresh.root);
        engine::Object::DestroyImmediate(taking.root);
        Frames(1);
        // Both models have given their storage back by now.
        ASSERT_EQ(system.KeptStorageCount(), 2u);
        engine::AnimatorStorage drop;
        // Empties the store, so that the next case again finds exactly one kept storage after
        // destroying its used model.
        while (system.TakeStorage(drop)) {
        }
    }
}

} // namespace
