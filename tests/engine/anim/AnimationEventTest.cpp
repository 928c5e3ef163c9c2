/*
 * Checks when clip events are called, in which order and on whom, including handlers that destroy
 * or disable what is calling them. The fixture builds two clips, a controller with one state for
 * each plus two states without a clip, and a model whose EventLog records the names it receives.
 * Each test sets a trigger, steps time in small frames or in one large step, and compares the
 * recorded names. Expected counts follow from the clip lengths, 0.5 s for "Close" and 0.25 s for
 * "Spin".
 */
#include "AnimTestScene.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

#include <memory>

namespace {

using animtest::Frames;
using animtest::Model;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Vector3;

// Destroys its own object outright when the named event arrives.
class SelfDestructor final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Destroys the object while the animator is still in the middle of calling events, the hardest
    // moment for it.
    void OnAnimationEvent(std::string_view name) override {
        if (name == "Boom") {
            engine::Object::DestroyImmediate(&GetGameObject());
        }
    }
};

// A one-shot "Close" clip whose last frame calls "Closed", then leaves for "Hidden" by exit time;
// and a looping "Spin" with an event at its start.
class AnimationEventTest : public animtest::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        close = std::make_unique<AnimationClip>("Close", 0.5f, false);
        // An empty target name means the animated object itself rather than a bone below it.
        close->AddKeyframedTrack("", AnimatedProperty::LocalScale, {{0.0f, {1, 1, 1}}, {0.5f, {0, 0, 0}}});
        // The end event is added before the start event on purpose: the order of adding must not
        // decide the order of calling.
        close->AddEvent(0.5f, "Closed");
        close->AddEvent(0.0f, "Closing");
        spin = std::make_unique<AnimationClip>("Spin", 0.25f, true);
        spin->AddEvent(0.0f, "Turn");
        spin->AddEvent(0.1f, "Boom");
        spin->AddEvent(0.25f, "Wrapped"); // the end of a loop is the start of the next
        controller = std::make_unique<AnimatorController>("Panel");
        controller->AddTrigger("Close");
        controller->AddTrigger("Spin");
        const int base = controller->AddLayer("Base");
        controller->AddState(base, {"Shown", nullptr, 1.0f, ""});
        controller->AddState(base, {"Close", close.get(), 1.0f, ""});
        controller->AddState(base, {"Hidden", nullptr, 1.0f, ""});
        controller->AddState(base, {"Spin", spin.get(), 1.0f, ""});
        // The values are: state left (empty for any), state entered, trigger, whether to leave by
        // exit time, that exit time, and the fade in seconds.
        controller->AddTransition(base, {"", "Close", "Close", false, 1.0f, 0.0f, false});
        // The exit time counts in plays of the clip, so 1 means the end of the 0.5 s clip and not
        // 1 s.
        controller->AddTransition(base, {"Close", "Hidden", "", true, 1.0f, 0.0f, false});
        controller->AddTransition(base, {"", "Spin", "Spin", false, 1.0f, 0.0f, false});
        model = std::make_unique<Model>("Panel");
        model->animator->SetController(controller.get());
    }
    // The states hold plain pointers to the clips, so the controller is released before them.
    void TearDown() override {
        model.reset();
        controller.reset();
        close.reset();
        spin.reset();
        AnimTest::TearDown();
    }

    std::unique_ptr<AnimationClip> close, spin;
    std::unique_ptr<AnimatorController> controller;
    std::unique_ptr<Model> model;
};

TEST_F(AnimationEventTest, AOneShotClipCallsItsEndEventOnceThenLeavesByExitTime) {
    model->animator->SetTrigger("Close");
    // 20 frames are 0.33 s, short of the end event at 0.5 s; the next 20 reach 0.67 s and pass it.
    Frames(20);
    EXPECT_EQ(model->events->Count("Closing"), 1);
    EXPECT_EQ(model->events->Count("Closed"), 0);
    Frames(20);
    EXPECT_EQ(model->events->Count("Closed"), 1);
    EXPECT_EQ(model->animator->CurrentStateName(0), "Hidden");
    Frames(60);
    EXPECT_EQ(model->events->Count("Closed"), 1);
    // The clip animates the panel object itself; leaving it restores the built scale.
    EXPECT_EQ(model->root->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(AnimationEventTest, ALoopCallsItsStartEventOnEveryPlayAndEventsComeInTimeOrder) {
    // Added after the controller was handed to the animator, and still expected to be called in
    // its place by time.
    spin->AddEvent(0.2f, "Late");
    model->animator->SetTrigger("Spin");
    Frames(1, 0.01f);
    // "Wrapped" was added at 0.25 s, the loop's end, so it moved to time 0 and comes right after
    // "Turn".
    EXPECT_EQ(model->events->names, (std::vector<std::string>{"Turn", "Wrapped"}));
    model->events->names.clear();
    // One step of 0.8 s of clip time walks three whole loops and a bit.
    model->animator->SetSpeed(4.0f);
    Frames(1, 0.2f);
    // The step runs from 0.01 s to 0.81 s of clip time. It crosses the loop's end at 0.25, 0.5 and
    // 0.75 s and stops before the next "Boom" at 0.85 s.
    const std::vector<std::string> expected = {"Boom", "Late",    "Turn", "Wrapped", "Boom", "Late",
                                               "Turn", "Wrapped", "Boom", "Late",    "Turn", "Wrapped"};
    EXPECT_EQ(model->events->names, expected);
    EXPECT_EQ(spin->Events().front().time, 0.0f);
}

TEST_F(AnimationEventTest, OnlyEnabledReceiversAreCalledAndAMissingOneWarnsOnce) {
    auto* second = model->root->AddComponent<animtest::EventLog>();
    second->SetEnabled(false);
    model->animator->SetTrigger("Spin");
    Frames(30);
    // No exact count, because 30 frames end right at 0.5 s, where another loop begins.
    EXPECT_GT(model->events->Count("Turn"), 1);
    EXPECT_TRUE(second->names.empty());

    engine::LogCapture log;
    Model bare("Bare");
    // Takes away the model's one receiver, so its events have nobody to go to.
    engine::Object::DestroyImmediate(bare.events);
    bare.animator->SetController(controller.get());
    bare.animator->SetTrigger("Spin");
    Frames(30);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 3); // "Turn", "Wrapped" and "Boom"
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event 'Turn' of clip 'Spin' has no receiver"));
}

TEST_F(AnimationEventTest, AHandlerMayDestroyTheAnimatedObjectOutright) {
    model->root->AddComponent<SelfDestructor>();
    // The id is kept because the pointer to the root is no longer valid once the object is
    // destroyed.
    const engine::ObjectId root = model->root->Id();
    model->animator->SetTrigger("Spin");
    // "Boom" comes at 0.1 s, so most of these frames run after the object is gone.
    Frames(30);
    EXPECT_EQ(engine::Object::Find(root), nullptr);
}

TEST_F(AnimationEventTest, AHandlerThatDisablesTheAnimatorStopsTheRemainingEvents) {
    struct Disabler final : engine::Component, engine::IAnimationEventReceiver {
        void OnAnimationEvent(std::string_view name) override {
            if (name == "Turn") {
                GetGameObject().GetComponent<engine::Animator>()->SetEnabled(false);
            }
        }
    };
    model->root->AddComponent<Disabler>();
    model->animator->SetTrigger("Spin");
    // This one step covers "Turn" and "Wrapped" at 0 s and "Boom" at 0.1 s. The handler turns the
    // animator off at the first, so even "Wrapped", due at the same time, must not come.
    Frames(1, 0.2f);
    EXPECT_EQ(model->events->names, std::vector<std::string>{"Turn"});
}

} // namespace
