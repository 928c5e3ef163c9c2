/*
 * Checks how a manager class gets its one shared instance: made on demand, kept against later
 * copies, replaced after a scene load and looked up without being made. The tests go through the
 * static calls of TestManager, whose result depends on what the runtime holds, so the fixture
 * resets the runtime on both sides of each test. Where an object is given its components by hand,
 * it is built inactive and switched on afterwards, because activation runs the hooks that claim or
 * give up the instance.
 */
#include "framework/core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using PlimsettGame::Utilities::Singleton;

class TestManager : public Singleton<TestManager> {};

class Sibling : public engine::Component {
public:
    bool started = false;
    void Start() override { started = true; }
};

// Reaches for the manager while it wakes, before the scene's own manager has.
class AsksEarly : public engine::Component {
public:
    TestManager* seen = nullptr;
    void Awake() override { seen = TestManager::Instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheClassOnce) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "TestManager");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->GetGameObject().GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, ALaterCopyLosesItsWholeObjectAtOnce) {
    TestManager* first = TestManager::Instance();
    GameObject* copyHolder = GameObject::Create("Copy", nullptr, false);
    auto* sibling = copyHolder->AddComponent<Sibling>();
    // Added while the object is inactive, so the duplicate shows only on activation, when the
    // sibling is already there to prove that the whole object goes and not just the extra
    // component.
    copyHolder->AddComponent<TestManager>();
    engine::Ref<GameObject> copyRef = copyHolder;
    engine::Ref<Sibling> siblingRef = sibling;
    copyHolder->SetActive(true); // creation hooks run: the copy removes its object before anything starts
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(siblingRef);
    engine::Runtime::Get().Step(0.016f);
    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SingletonTest, WithoutDontDestroyASceneLoadMakesRoomForAFreshOne) {
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    GameObject* holder = GameObject::Create("Local", nullptr, false);
    auto* local = holder->AddComponent<TestManager>();
    // Cleared before activation, so the flag is already off when the manager wakes; it then
    // belongs to its scene and goes with it when Other loads.
    local->dontDestroy = false;
    holder->SetActive(true);
    EXPECT_EQ(TestManager::Instance(), local);
    engine::SceneManager::LoadScene("Other");
    TestManager* fresh = TestManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The old pointer may no longer be used here. The name tells the two apart: Local would be the
    // old holder, TestManager is an object made on demand.
    EXPECT_EQ(fresh->GetGameObject().Name(), "TestManager");
}

TEST_F(SingletonTest, AManagerAuthoredLaterInTheSceneIsTheOneAnEarlierAwakeFinds) {
    engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
        // As content builds a scene: every root inactive until all are in place, then activated in turn.
        GameObject* early = GameObject::Create("Early", nullptr, false);
        early->AddComponent<AsksEarly>();
        GameObject* managers = GameObject::Create("Managers", nullptr, false);
        managers->AddComponent<TestManager>();
        // Early wakes while Managers is still inactive, so the lookup has to find inactive
        // managers too, or it would make a second one.
        early->SetActive(true);
        managers->SetActive(true);
    });
    engine::SceneManager::LoadScene("Level");
    GameObject* managers = GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr) << "the authored manager is kept";
    auto* authored = managers->GetComponent<TestManager>();
    EXPECT_EQ(GameObject::Find("Early")->GetComponent<AsksEarly>()->seen, authored);
    EXPECT_EQ(TestManager::Instance(), authored);
    EXPECT_EQ(GameObject::Find("TestManager"), nullptr) << "no stand-in was made";
}

// Existing finds the active manager without making one, and not one that is gone or switched off.
TEST_F(SingletonTest, ExistingNeverMakesOneAndSkipsOneThatIsGoneOrInactive) {
    EXPECT_EQ(TestManager::Existing(), nullptr);
    EXPECT_EQ(engine::Runtime::Get().FindObjectOfType<TestManager>(), nullptr); // none was made
    TestManager* first = TestManager::Instance();
    EXPECT_EQ(TestManager::Existing(), first);
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(TestManager::Existing(), nullptr);
    // Switched on again first, so that the last null comes from the destruction and not from the
    // inactive state.
    first->GetGameObject().SetActive(true);
    engine::Object::Destroy(&first->GetGameObject());
    engine::Runtime::Get().Step(0.016f);
    EXPECT_EQ(TestManager::Existing(), nullptr);
}

} // namespace
