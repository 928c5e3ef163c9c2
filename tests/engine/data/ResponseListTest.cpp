/*
 * Checks response lists, which hold calls to named operations on assets, components and scene
 * objects and run them when invoked. Lists come from two sources here: authored content, and code
 * that binds an operation by its name. Binding decides whether the argument fits, and invoking
 * then runs the bound entries in order. The targets record what reached them, and the tests read
 * that record afterwards.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace datatest {
namespace {

using engine::GameObject;

class ResponseListTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(OpenContent("content"));
    }
};

TEST_F(ResponseListTest, AuthoredEntriesRunInListOrderWithTheirArguments) {
    auto* bonus = Store().Find<Counter>("Bonus");
    auto* score = Store().Find<Counter>("Score");
    ASSERT_TRUE(bonus != nullptr && score != nullptr);
    // Checked after both assets are loaded, so a badly authored entry shows up here with its text
    // and not as a puzzling call order below.
    ASSERT_TRUE(Store().Errors().empty()) << Store().Errors().front().ToString();
    ASSERT_EQ(bonus->onChanged.Count(), 5u);

    bonus->onChanged.Invoke(3);
    EXPECT_EQ(score->calls,
              (std::vector<std::string>{"Set counter", "Choose", "Say changed", "Set float", "Add 3"}));
    // The order matters for this value: had Add 3 run before the copy, the result would be 7.
    EXPECT_EQ(score->value, 10); // 7 copied from Bonus, then the payload 3 added
    EXPECT_EQ(score->lastTeam, Team::Green);
    EXPECT_EQ(score->lastText, "changed");
    EXPECT_FLOAT_EQ(score->lastFloat, 1.5f);
}

TEST_F(ResponseListTest, CodeBindsByOperationNameAndRefusesWhatDoesNotFit) {
    GameObject* object = GameObject::Create("Target");
    auto* target = object->AddComponent<Target>();
    std::vector<std::string> journal;
    // The component borrows the address of this local vector, so the vector has to outlive the
    // Invoke below.
    target->journal = &journal;

    engine::ResponseList<int> list;
    engine::LogCapture log;
    EXPECT_TRUE(list.AddCall(*target, "Hit"));
    EXPECT_TRUE(list.AddPayloadCall(*target, "HitBy"));
    // The fixed 5 is stored with the entry and ignores the payload, while AddPayloadCall above
    // passes on whatever Invoke is given.
    EXPECT_TRUE(list.AddCall(*target, "HitBy", 5));
    EXPECT_TRUE(list.AddCall(*target, "Receive", 0.5f));
    EXPECT_FALSE(list.AddCall(*target, "Explode"));
    EXPECT_FALSE(list.AddCall(*target, "Hit", 3));
    // A bool is not converted to the float that Receive takes, so the binding is refused.
    EXPECT_FALSE(list.AddCall(*target, "Receive", true));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target has no operation 'Explode'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target.Hit takes another argument"));

    list.Invoke(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Hit Target", "HitBy 2 Target", "HitBy 5 Target", "Receive Target"}));
    // Hit adds 1, HitBy adds the payload 2 and then the fixed 5, giving 8; Receive leaves hits
    // alone. The refused calls left no entries behind.
    EXPECT_EQ(target->hits, 8);

    engine::ResponseList<float> floats;
    EXPECT_FALSE(floats.AddPayloadCall(*target, "HitBy")); // an int operation cannot take a float payload
    EXPECT_TRUE(floats.AddPayloadCall(*target, "Receive"));
}

TEST_F(ResponseListTest, TheSceneObjectOffersSetActive) {
    GameObject* panel = GameObject::Create("Panel");
    engine::ResponseList<> list;
    ASSERT_TRUE(list.AddCall(*panel, "SetActive", false));
    list.Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ResponseListTest, DestroyedTargetsAreSkipped) {
    GameObject* root = engine::Instantiate(*Store().FindTemplate("Gate"));
    auto& pointer = *root->GetComponent<Pointer>();
    Target& right = *root->GetTransform().Find("Right")->GetGameObject().GetComponent<Target>();
    engine::Object::DestroyImmediate(&root->GetTransform().Find("Left")->GetGameObject());
    pointer.Fire();
    // Right starts at its authored 2 and its own entry adds 2. The entry for the destroyed Left
    // does not stop the list.
    EXPECT_EQ(right.hits, 4);

    // An asset destroyed at run time reads as absent everywhere.
    auto* bonus = Store().Find<Counter>("Bonus");
    engine::Object::DestroyImmediate(Store().Find("Score"));
    engine::LogCapture log;
    bonus->onChanged.Invoke(1);
    // The name stays absent after the asset is destroyed; asking for it again does not load a new
    // copy.
    EXPECT_EQ(Store().Find("Score"), nullptr);
}

} // namespace
} // namespace datatest
