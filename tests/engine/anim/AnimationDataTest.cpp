/*
 * Loads a clip, a controller and an object template from JSON text and plays them, to check that
 * authored data behaves like data built in code. The fixture registers the types, the texts go
 * into the resource store under the names they use for each other, and Instantiate turns the
 * template into a live object. From there the animator runs as usual, and the clip's event reaches
 * Shooter through its registered operation. A second test loads a faulty controller and checks the
 * errors and what is left of it.
 */
#include "AnimTestScene.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

namespace {

using animtest::Frames;

// Answers the shooting clip through a registered operation, as authored listeners do.
class Shooter final : public engine::Component {
public:
    // The operation's name has to match the event's name in the clip, as that is how the event
    // finds Fire.
    static void Declare(engine::TypeBuilder<Shooter>& type) { type.Operation("Fire", &Shooter::Fire); }
    void Fire() { ++shots; }
    int shots = 0;
};

// The arm track has a single key and so holds one pose, while the spine swings by a wave. The
// event at 0.1 s falls inside the 0.5 s loop and comes once per play.
constexpr const char* ShootClip = R"({ "type": "AnimationClip", "fields": {
    "length": 0.5, "loop": true,
    "tracks": [
        { "target": "RightArm", "property": "LocalRotation", "keys": [{ "time": 0, "value": [0, -90, 0] }] },
        { "target": "Spine", "property": "LocalRotation", "procedural": true,
          "wave": { "amplitude": [10, 0, 0], "cycles": 1 } }
    ],
    "events": [{ "time": 0.1, "name": "Fire" }]
} })";

// Neither transition names a state to leave, so both lead out of any state. "Idle" has no clip,
// and "Shoot" plays at the speed held in the float "UpBodySpeed".
constexpr const char* ShooterController = R"({ "type": "AnimatorController", "fields": {
    "floats": [{ "name": "UpBodySpeed", "defaultValue": 1 }],
    "triggers": ["Shoot", "Idle"],
    "layers": [{
        "name": "Base",
        "defaultState": "Idle",
        "states": [{ "name": "Shoot", "clip": "ShootClip", "speedParameter": "UpBodySpeed" }, { "name": "Idle" }],
        "transitions": [{ "to": "Shoot", "trigger": "Shoot", "duration": 0.1 }, { "to": "Idle", "trigger": "Idle" }]
    }]
} })";

// RightArm sits below Spine, yet the clip targets it by its bare name. Its position is authored
// here and no track drives it.
constexpr const char* ShooterTemplate = R"({ "type": "Template", "root": {
    "name": "Shooter",
    "components": [
        { "type": "Animator", "fields": { "controller": "ShooterController", "speed": 1 } },
        { "type": "Shooter" }
    ],
    "children": [{ "name": "Spine", "children": [{ "name": "RightArm", "position": [0.3, 0.5, 0] }] }]
} })";

class AnimationDataTest : public animtest::AnimTest {
protected:
    // The types are registered after the base class has reset the runtime and before a test adds
    // text that names them.
    void SetUp() override {
        AnimTest::SetUp();
        engine::TypeRegistry& types = engine::TypeRegistry::Get();
        engine::RegisterAnimationTypes(types);
        types.AddComponent<Shooter>();
    }
    static engine::ResourceStore& Store() { return engine::ResourceStore::Get(); }
};

TEST_F(AnimationDataTest, AnAuthoredControllerPlaysAuthoredClipsAndEventsCallRegisteredOperations) {
    ASSERT_NE(Store().AddText("ShootClip", ShootClip), nullptr);
    ASSERT_NE(Store().AddText("ShooterController", ShooterController), nullptr);
    ASSERT_NE(Store().AddText("Shooter", ShooterTemplate), nullptr);
    EXPECT_TRUE(Store().LoadAll().empty());

    // Starts after loading, so the check for zero warnings covers instantiating and playing.
    engine::LogCapture log;
    engine::GameObject* shooter = engine::Instantiate(*Store().FindTemplate("Shooter"));
    ASSERT_NE(shooter, nullptr);
    auto* animator = shooter->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    animator->SetFloat("UpBodySpeed", 2.0f);
    animator->SetTrigger("Shoot");
    Frames(60);
    // 2 s of clip time: the event at 0.1 s of each 0.5 s play comes four times.
    EXPECT_EQ(shooter->GetComponent<Shooter>()->shots, 4);
    const engine::Transform& arm = *shooter->GetTransform().Find("Spine/RightArm");
    animtest::ExpectRotationNear(arm.LocalRotation(), engine::Quaternion::Euler(0, -90, 0));
    // The clip drives the arm's rotation alone, so the position from the template must survive.
    EXPECT_EQ(arm.LocalPosition(), engine::Vector3(0.3f, 0.5f, 0.0f));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);

    // A copy plays on its own.
    engine::GameObject* copy = engine::Instantiate(*shooter);
    copy->GetComponent<engine::Animator>()->SetTrigger("Shoot");
    Frames(30);
    // 30 frames are 0.5 s at the default speed of 1, which is one event. Had the copy taken over
    // the original's speed of 2 or its count of 4 shots, the number would be higher.
    EXPECT_EQ(copy->GetComponent<Shooter>()->shots, 1);
}

TEST_F(AnimationDataTest, FaultsInAnAuthoredControllerAreReportedWhenItLoads) {
    engine::LogCapture log;
    Store().AddText("Broken", R"({ "type": "AnimatorController", "fields": {
        "triggers": ["Go"],
        "layers": [{ "name": "Base", "states": [{ "name": "A" }],
                     "transitions": [{ "to": "A", "trigger": "Jump" }, { "to": "B", "trigger": "Go" }] }]
    } })");
    auto* controller = Store().Find<engine::AnimatorController>("Broken");
    // The faults don't stop the controller from loading; the faulty entries are dropped from it
    // instead.
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "waits for unknown trigger 'Jump'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names a state the layer does not have"));
    // Both transitions go: the first waits for a trigger that isn't listed, the second leads to a
    // state "B" that isn't there.
    EXPECT_TRUE(controller->Layers()[0].transitions.empty());
}

} // namespace
