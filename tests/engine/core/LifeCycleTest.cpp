/*
 * Pins down when the engine calls component hooks and when objects come and go. Recorder
 * components append their hook names to a shared log, and tests compare it with the exact order
 * expected after creating, enabling, destroying or loading something and stepping frames. Further
 * tests cover weak references, component lookup, scene loading, and systems changed while the
 * runtime walks them. The log and the runtime are global, so the fixture resets both, while the
 * tests without a fixture reset the runtime by hand.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Runtime;

// Shared by all recorders, so its order shows how the hooks of different components interleave.
std::vector<std::string> calls;

// Logs each hook as tag plus hook name; distinct tags tell several recorders in one test apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : tag(std::move(name)) {}
    std::string tag;
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Overrides no hook at all, which makes it both the plain component for lookups and the case that
// needs no per-frame call.
class NoUpdate : public Component {};

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Cleared after the reset, so that nothing logged while old objects go away reaches the
        // new test.
        calls.clear();
    }
    void TearDown() override { Runtime::Reset(); }
    static void Frame() { Runtime::Get().Step(1.0f / 60.0f); }
};

// Awake and OnEnable run inside AddComponent, before it returns. Start waits for the next frame
// and comes before the first Update in that same frame.
TEST_F(LifeCycleTest, AwakeAndEnableAtOnceStartDeferredToTheFrame) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Even Awake is held back on an inactive object; activation then runs it together with OnEnable,
// without waiting for a frame. Switched off again before the next frame, the component gets
// neither Start nor Update, so OnDisable stays the last entry.
TEST_F(LifeCycleTest, InactiveObjectRunsNothingUntilActivated) {
    GameObject* object = GameObject::Create("A", nullptr, false);
    object->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    object->SetActive(false);
    Frame();
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

// Disabling before the first frame leaves Start pending instead of dropping it. Enabling later
// repeats OnEnable but not Awake, and Start then follows in the next frame.
TEST_F(LifeCycleTest, DisabledComponentSkipsUpdateAndStartsOnlyWhenEnabled) {
    Recorder* recorder = GameObject::Create("A")->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    calls.clear();
    recorder->SetEnabled(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

// Creates one object from within its own Update; the flag keeps later frames from adding more.
class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        if (!spawned) {
            spawned = true;
            GameObject::Create("Spawned")->AddComponent<Recorder>("s");
        }
    }
};

TEST_F(LifeCycleTest, ObjectMadeDuringUpdateStartsNextFrameNotInsideTheCall) {
    GameObject::Create("A")->AddComponent<Spawner>();
    Frame();
    // Created inside the update: creation hooks at once, no start and no update this frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
}

// Destroys its victim from Update, at once or deferred. The weak reference reads absent once the
// victim is gone, so later updates do nothing.
class Killer : public Component {
public:
    engine::Ref<GameObject> victim;
    bool immediate = false;
    void Update() override {
        if (GameObject* target = victim.Get()) {
            if (immediate) {
                Object::DestroyImmediate(target);
            } else {
                Object::Destroy(target);
            }
        }
    }
};

TEST_F(LifeCycleTest, DeferredDestroyLetsTheFrameFinish) {
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>("v");
    // Gets the victim's Start out of the way, so that the cleared log shows only the frame in
    // which it is destroyed.
    Frame();
    calls.clear();
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    Frame();
    // The victim still updated in the frame it was destroyed, then went at the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"v.Update", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(killer->victim);
}

// Destroys the object it sits on while its own Update is still running, then writes a member to
// show that the instance outlives the call.
class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Object::DestroyImmediate(&GetGameObject());
        // Still safe to touch members: memory is released at the end of the frame.
        ++updates;
    }
};

TEST_F(LifeCycleTest, ImmediateDestroyInsideOwnHookIsSafeAndStopsEverything) {
    auto* self = GameObject::Create("Self")->AddComponent<SelfDestroyer>();
    engine::Ref<SelfDestroyer> ref = self;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Recorder>("o");
    Frame();
    // The reference reads absent although the memory was kept until the end of the frame: being
    // destroyed and being freed are separate moments.
    EXPECT_FALSE(ref);
    // One more frame walks the update list again now that the destroyed component has gone from
    // it.
    Frame();
    EXPECT_EQ(GameObject::Find("Self"), nullptr);
}

TEST_F(LifeCycleTest, ImmediateDestroyOfALaterComponentSkipsItsUpdate) {
    GameObject* victim = GameObject::Create("Victim");
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->immediate = true;
    killer->victim = victim;
    // Added after the killer component, which puts it later in the update order even though the
    // victim object was created first. The log has v.Start but no v.Update: starts run before the
    // killer's Update, and a component destroyed during the walk is skipped when its turn comes.
    victim->AddComponent<Recorder>("v");
    Frame(); // both start; killer updates first and destroys the victim before its update
    EXPECT_EQ(calls,
              (std::vector<std::string>{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}));
}

// Destroying the parent also takes the child and its component, hooks included, before the call
// returns. References to all three read absent without a frame in between.
TEST_F(LifeCycleTest, DestroyingAParentDestroysChildrenAndWeakRefsReadAbsent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* recorder = child->AddComponent<Recorder>();
    engine::Ref<GameObject> parentRef = parent;
    engine::Ref<GameObject> childRef = child;
    engine::Ref<Recorder> componentRef = recorder;
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
    // A new object reusing the slot is not mistaken for the old one.
    GameObject* fresh = GameObject::Create("Fresh");
    // The old reference must stay absent even if the new object takes the same slot, so a slot
    // alone cannot identify an object.
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(engine::Ref<GameObject>(fresh));
}

// Destroying by any handle of an object: its transform takes the whole object with its children,
// another component goes alone.
TEST_F(LifeCycleTest, DestroyingATransformTakesTheObjectAComponentGoesAlone) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* first = parent->AddComponent<Recorder>("first");
    parent->AddComponent<Recorder>("second");
    engine::Ref<GameObject> parentRef = parent;
    engine::Ref<GameObject> childRef = child;

    calls.clear();
    Object::DestroyImmediate(first);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy"}));
    EXPECT_TRUE(parentRef);
    // The count includes the transform: that and the second recorder remain.
    EXPECT_EQ(parent->ComponentCount(), 2u);

    Object::DestroyImmediate(&parent->GetTransform());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(calls.back(), "second.OnDestroy");
}

// Makes a child under another object of its tree while the tree is being destroyed.
class AddsChildWhenDisabled : public Component {
public:
    // Parent for the new child; the test points it at a sibling of this component's object, inside
    // the same tree.
    engine::Transform* under = nullptr;
    // Points to a reference owned by the test, which outlives the component. It must be set before
    // the component is disabled, because the hook writes through it.
    engine::Ref<GameObject>* made = nullptr;
    void OnDisable() override { *made = GameObject::Create("Late", under); }
};

// The hook on First adds a child below Second while Root is being torn down. The teardown has to
// pick up children that appear after it began, or the late child would be left in the runtime
// under a destroyed parent.
TEST_F(LifeCycleTest, AChildMadeByADisableHookGoesWithItsTree) {
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("First", &root->GetTransform());
    GameObject* second = GameObject::Create("Second", &root->GetTransform());
    auto* adder = first->AddComponent<AddsChildWhenDisabled>();
    adder->under = &second->GetTransform();
    engine::Ref<GameObject> late;
    adder->made = &late;
    Object::DestroyImmediate(root);
    // An empty reference also reads as absent, so the non-zero generation is what proves that the
    // hook stored a real object.
    ASSERT_TRUE(late.Id().generation != 0) << "the hook ran";
    EXPECT_FALSE(late);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_EQ(Runtime::Get().Objects().size(), 0u);
}

// Half a second is 30 frames of 1/60 s. After 20 frames the object is still there, 60 paused
// frames add nothing, and 12 more bring the total to 32, just past the delay.
TEST_F(LifeCycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject* object = GameObject::Create("Later");
    engine::Ref<GameObject> ref = object;
    Object::Destroy(object, 0.5f);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    EXPECT_FALSE(ref);
}

// The search among children passes over inactive objects unless its argument is true. The search
// among parents begins with the object itself, which is why the child finds its own transform.
// Asking for the base type Component gives the transform, which comes ahead of added components.
TEST_F(LifeCycleTest, ComponentLookupByTypeBaseAndInHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    auto* recorder = child->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), recorder);
    EXPECT_EQ(child->GetComponentInParent<engine::Transform>(), &child->GetTransform());
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(child->GetComponent<Component>(), &child->GetTransform());
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), recorder);
    std::vector<Recorder*> found;
    // The child is still inactive here, so the recorder is found only because inactive objects are
    // included.
    Runtime::Get().FindObjectsOfType<Recorder>(found, true);
    EXPECT_EQ(found.size(), 1u);
}

// A final type can have no derived types, so a lookup for it only has to match that exact type.
class FinalRecorder final : public Recorder {};

TEST_F(LifeCycleTest, LookupByTypeKeyFindsExactFinalAndDerivedComponentsInOrder) {
    GameObject* object = GameObject::Create("Object");
    auto* plain = object->AddComponent<NoUpdate>();
    auto* derived = object->AddComponent<FinalRecorder>();
    EXPECT_EQ(object->GetComponent<FinalRecorder>(), derived);
    EXPECT_EQ(object->GetComponent<Recorder>(), derived) << "a base finds the derived component";
    EXPECT_EQ(object->GetComponent<NoUpdate>(), plain);
    // A component handed over without its type said (as a factory that only knows the base
    // would) is still found by the run-time check.
    auto* unkeyed = static_cast<FinalRecorder*>(
        GameObject::Create("Unkeyed")->AddComponent(std::make_unique<FinalRecorder>(), engine::HookNone));
    EXPECT_EQ(unkeyed->TypeKey(), nullptr);
    // With no type key to compare, the lookup has to fall back on the component's run-time type.
    EXPECT_EQ(unkeyed->GetGameObject().GetComponent<FinalRecorder>(), unkeyed);
    std::vector<Recorder*> recorders;
    object->GetComponents<Recorder>(recorders);
    EXPECT_EQ(recorders, std::vector<Recorder*>{derived});
}

// What a reference field accepts: objects and components by kind and type key, other bases
// (an interface) by the run-time check, and never one kind for the other.
TEST_F(LifeCycleTest, AnObjectIsTakenAsExactlyTheTypesItIs) {
    GameObject* object = GameObject::Create("Object");
    Object& asObject = *object;
    Object& transform = object->GetTransform();
    Object& derived = *object->AddComponent<FinalRecorder>();
    Object& plain = *object->AddComponent<NoUpdate>();
    Object& unkeyed = *object->AddComponent(std::make_unique<FinalRecorder>(), engine::HookNone);

    EXPECT_EQ(engine::ObjectAs<GameObject>(asObject), object);
    // A cast never moves between an object and its parts: a transform asked for a GameObject gives
    // null, not the object it belongs to.
    EXPECT_EQ(engine::ObjectAs<GameObject>(transform), nullptr);
    EXPECT_EQ(engine::ObjectAs<engine::Transform>(transform), &object->GetTransform());
    EXPECT_EQ(engine::ObjectAs<engine::Transform>(asObject), nullptr);
    // GameObject and Component are separate kinds beneath Object, so neither can be taken as the
    // other.
    EXPECT_EQ(engine::ObjectAs<Component>(asObject), nullptr);
    EXPECT_EQ(engine::ObjectAs<Component>(plain), &plain);
    EXPECT_EQ(engine::ObjectAs<Recorder>(derived), &derived);
    EXPECT_EQ(engine::ObjectAs<FinalRecorder>(derived), &derived);
    EXPECT_EQ(engine::ObjectAs<FinalRecorder>(plain), nullptr);
    EXPECT_EQ(engine::ObjectAs<FinalRecorder>(unkeyed), &unkeyed);
    EXPECT_EQ(engine::ObjectAs<Recorder>(plain), nullptr);
    EXPECT_EQ(engine::ObjectAs<Object>(plain), &plain);
}

// The load finishes inside the call: with no frame stepped, the unkept object is gone, the kept
// one remains, and the new scene's object exists under the new active scene.
TEST_F(LifeCycleTest, KeptObjectsSurviveASingleSceneLoad) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) { GameObject::Create("FromNext"); });
    GameObject* kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    engine::Ref<GameObject> keptRef = kept;
    engine::Ref<GameObject> goneRef = GameObject::Create("Gone");
    engine::SceneManager::LoadScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_NE(GameObject::Find("FromNext"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Next");
}

// The kept component sits on a child, so keeping only that child would tear it from its parent.
// The whole tree stays from the root down, and the parent link is unchanged.
TEST_F(LifeCycleTest, KeepingAComponentKeepsTheRootOfItsObject) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    Object::DontDestroyOnLoad(child->AddComponent<Recorder>());
    engine::Ref<GameObject> rootRef = root;
    engine::SceneManager::LoadScene("Next");
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(child->GetTransform().Parent(), &root->GetTransform());
}

// Has a type of its own so that it can be searched for by type, and a fixed tag for the log.
class Manager : public Recorder {
public:
    Manager() : Recorder("manager") {}
};

// Looks the scene's manager up while it wakes, as a manager's Instance does.
class Seeker : public Recorder {
public:
    Seeker() : Recorder("seeker") {}
    Manager* found = nullptr;
    GameObject* foundByName = nullptr;
    // Logs first through the base, then stores what each lookup finds at this moment, for the test
    // to check after the load.
    void Awake() override {
        Recorder::Awake();
        found = Runtime::Get().FindObjectOfType<Manager>();
        foundByName = GameObject::Find("Managers");
    }
};

// First is activated before Managers, yet its Seeker must already find both the Manager component
// and its object in Awake. Waking then goes object by object in activation order, parent before
// child, with OnEnable right after each Awake. In the first frame all four starts come before the
// first update.
TEST_F(LifeCycleTest, ASceneIsInPlaceBeforeAnyOfItWakesThenWakesInOrder) {
    engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
        // As content builds a scene: roots inactive until every value is in place, then activated in turn.
        GameObject* first = GameObject::Create("First", nullptr, false);
        first->AddComponent<Seeker>();
        GameObject::Create("Child", &first->GetTransform())->AddComponent<Recorder>("child");
        GameObject* managers = GameObject::Create("Managers", nullptr, false);
        managers->AddComponent<Manager>();
        first->SetActive(true);
        managers->SetActive(true);
        // Made active at once, as code that builds a scene does.
        GameObject::Create("Late")->AddComponent<Recorder>("late");
    });
    engine::SceneManager::LoadScene("Level");
    const auto* seeker = GameObject::Find("First")->GetComponent<Seeker>();
    GameObject* managers = GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(seeker->found, managers->GetComponent<Manager>());
    EXPECT_EQ(seeker->foundByName, managers);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"seeker.Awake", "seeker.OnEnable", "child.Awake", "child.OnEnable",
                                        "manager.Awake", "manager.OnEnable", "late.Awake", "late.OnEnable"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"seeker.Start", "child.Start", "manager.Start", "late.Start",
                                        "seeker.Update", "child.Update", "manager.Update", "late.Update"}));
}

TEST_F(LifeCycleTest, AsyncSceneLoadReportsItsPreparationThenCompletes) {
    int steps = 0;
    engine::SceneManager::RegisterScene(
        "Game", [](engine::Scene&) { GameObject::Create("InGame"); },
        [&steps] {
            // The first call reports 0.5 and not ready, the second 1.0 and ready.
            return engine::ScenePreparation{static_cast<float>(++steps) / 2.0f, steps >= 2, {}};
        });
    bool completed = false;
    auto operation = engine::SceneManager::LoadSceneAsync("Game");
    operation->OnCompleted([&completed] { completed = true; });
    Frame();
    Frame();
    EXPECT_FALSE(operation->IsDone());
    // After two frames the preparation has answered once with 0.5, and 0.5 x 0.9 gives 0.45. The
    // third frame gets the ready answer, builds the scene and runs the completion callback.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.45f) << "half prepared, scaled below the build's share";
    Frame();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_FALSE(operation->Failed());
    EXPECT_NE(GameObject::Find("InGame"), nullptr);
}

// Covers three ways to fail: an unknown name, an index outside the build list, and a preparation
// that reports an error. The first two are done as soon as the call returns, while the third needs
// frames, as its preparation has to be asked first.
TEST_F(LifeCycleTest, AnAsyncLoadThatCannotHappenFailsAtOnce) {
    engine::LogCapture log;
    engine::SceneManager::RegisterScene(
        "Broken", [](engine::Scene&) { GameObject::Create("InBroken"); },
        [] {
            // Claims full progress and readiness together with an error; the error decides, so the
            // scene is never built.
            return engine::ScenePreparation{1.0f, true, "bad content"};
        });
    engine::SceneManager::SetBuildScenes({"Broken"});
    const auto unknown = engine::SceneManager::LoadSceneAsync("Missing");
    const auto outside = engine::SceneManager::LoadSceneAsync(3);
    EXPECT_TRUE(unknown->IsDone() && unknown->Failed());
    EXPECT_TRUE(outside->IsDone() && outside->Failed());
    const auto broken = engine::SceneManager::LoadSceneAsync(0);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_TRUE(broken->IsDone());
    EXPECT_NE(broken->Error().find("bad content"), std::string::npos) << broken->Error();
    EXPECT_EQ(GameObject::Find("InBroken"), nullptr);
    // One logged error for each of the three failed loads.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 3);
}

// Recorder overrides other hooks too, yet only the Update flag is set, so Awake, Start and the
// rest are not counted in these flags.
TEST_F(LifeCycleTest, ComponentWithoutUpdateHookIsNotInTheUpdateList) {
    EXPECT_EQ(engine::detail::HookFlagsOf<NoUpdate>(), engine::HookNone);
    EXPECT_EQ(engine::detail::HookFlagsOf<Recorder>(), engine::HookUpdate);
}

} // namespace

namespace {

// A system changes the system list from inside the walk over it. The one it adds has the same
// phase and a later order, so it could have run in the very same step, but it must wait for the
// next.
TEST(RuntimeSystemsTest, SystemsAddedOrRemovedWhileRunningJoinAfterTheWalk) {
    engine::Runtime::Reset();
    engine::Runtime& runtime = engine::Runtime::Get();
    std::vector<int> order;
    // Zero stands for not added yet, so the test relies on AddSystem returning a non-zero id.
    engine::Runtime::SystemId second = 0;
    runtime.AddSystem(engine::FramePhase::AfterUpdate, 0, [&] {
        order.push_back(1);
        if (second == 0) {
            // Enough additions to move the list if it were grown in place.
            for (int i = 0; i < 64; ++i) {
                runtime.AddSystem(engine::FramePhase::EndOfFrame, i, [] {});
            }
            second = runtime.AddSystem(engine::FramePhase::AfterUpdate, 1, [&] { order.push_back(2); });
        } else {
            // Runs in the second step and again in the third, when the id has already been
            // removed; a repeated removal must do no harm.
            runtime.RemoveSystem(second);
        }
    });
    runtime.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    runtime.Step(0.016f); // runs both; the first removes the second for later frames
    runtime.Step(0.016f);
    // Three entries of 1 and none of 2: the second system is removed in step two before its turn,
    // and a removed system is not called.
    EXPECT_EQ(order, (std::vector<int>{1, 1, 1}));
    engine::Runtime::Reset();
}

} // namespace

namespace {

// Both objects are the first one made after a reset, so they may well get the same slot. The
// reference must still tell them apart, which means that a reset cannot start the identities over
// from the beginning.
TEST(WeakReferenceTest, AReferenceFromBeforeAResetNeverMatchesANewObject) {
    engine::Runtime::Reset();
    engine::Ref<engine::GameObject> old = engine::GameObject::Create("Old");
    engine::Runtime::Reset();
    engine::GameObject* fresh = engine::GameObject::Create("Fresh");
    EXPECT_FALSE(old);
    EXPECT_NE(old.Get(), fresh);
    engine::Runtime::Reset();
}

} // namespace
