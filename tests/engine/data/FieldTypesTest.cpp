/*
 * Follows authored values from content files through templates and data assets into live objects,
 * and back out as text. The fixture opens one content folder, and its two helpers make an instance
 * of the EveryField template and check its values. The same check runs on a fresh instance and on
 * a clone, so loading and cloning are held to one standard. Other tests cover assets that refer to
 * each other and the text dump of fields and objects.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/StateDump.h"
#include "engine/data/Template.h"

#include <cmath>

namespace datatest {
namespace {

using engine::GameObject;
using engine::Transform;

class FieldTypesTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // content being open.
        ASSERT_TRUE(OpenContent("content"));
    }

    // Uses EXPECT and returns null on failure, because the ASSERT macros only work in functions
    // returning void. Callers therefore have to check the result themselves.
    GameObject* InstantiateEverything() {
        const engine::Template* everything = Store().FindTemplate("EveryField");
        EXPECT_NE(everything, nullptr);
        return everything != nullptr ? engine::Instantiate(*everything) : nullptr;
    }

    // Every authored value, and every reference pointing into `root`'s own tree.
    void ExpectEverything(GameObject& root) {
        auto* fields = root.GetComponent<EveryField>();
        ASSERT_NE(fields, nullptr);
        // The expected targets are looked up by path from the given root. Comparing pointers with
        // them shows that references stay inside this tree, which matters when an original and its
        // clone exist side by side.
        Transform* marker = root.GetTransform().Find("Marker");
        Transform* child = root.GetTransform().Find("Child");
        Transform* grandchild = root.GetTransform().Find("Child/Grandchild");
        ASSERT_TRUE(marker != nullptr && child != nullptr && grandchild != nullptr);

        EXPECT_TRUE(fields->flag);
        EXPECT_EQ(fields->count, -7);
        EXPECT_FLOAT_EQ(fields->ratio, 0.25f);
        EXPECT_EQ(fields->label, "gate");
        EXPECT_EQ(fields->team, Team::Green);
        EXPECT_EQ(fields->clamp, engine::Vector2(-2.5f, 2.5f));
        EXPECT_EQ(fields->offset, engine::Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(fields->cell, engine::Vector2Int(4, -5));
        EXPECT_EQ(fields->tint, engine::Color::FromBytes(255, 128, 0, 64));
        ASSERT_EQ(fields->curve.Length(), 2);
        EXPECT_FLOAT_EQ(fields->curve.Evaluate(0.5f), 0.0f); // an infinite tangent holds the left key
        // Infinity has to survive loading as a real infinite value, as it is what makes the curve
        // a step: 0 at time 0.5, then 2 at time 1.
        EXPECT_TRUE(std::isinf(fields->curve[0].outTangent));
        EXPECT_FLOAT_EQ(fields->curve[1].inTangent, 2.0f);
        EXPECT_FLOAT_EQ(fields->curve.Evaluate(1.0f), 2.0f);
        EXPECT_EQ(fields->numbers, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(fields->gates, (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
        EXPECT_EQ(fields->teams, (std::vector<Team>{Team::Blue, Team::Red, Team::Green}));
        ASSERT_EQ(fields->tiers.size(), 2u);
        EXPECT_EQ(fields->tiers[0].label, "low");
        EXPECT_EQ(fields->tiers[0].values, std::vector<int>{1});
        ASSERT_EQ(fields->tiers[0].stops.size(), 1u);
        EXPECT_EQ(fields->tiers[0].stops[0].position, engine::Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(fields->tiers[0].stops[0].wait, 0.5f);
        // A reference inside a struct, inside a list, inside another list is resolved like one
        // that is a direct field.
        EXPECT_EQ(fields->tiers[0].stops[0].marker.Get(), marker);
        EXPECT_EQ(fields->tiers[1].label, "high");
        EXPECT_TRUE(fields->tiers[1].stops.empty());
        EXPECT_EQ(fields->home.position, engine::Vector3(9.0f, 8.0f, 7.0f));
        // A reference may also name the root of its own tree, and further down a component may
        // name itself.
        EXPECT_EQ(fields->home.marker.Get(), &root.GetTransform());
        EXPECT_EQ(fields->object.Get(), &grandchild->GetGameObject());
        EXPECT_EQ(fields->transform.Get(), marker);
        EXPECT_EQ(fields->self.Get(), fields);
        // Assets are shared and not copied per instance, so the field must hold the very object
        // the store returns.
        EXPECT_EQ(fields->settings.Get(), Store().Find<Settings>("Tuning"));
        ASSERT_EQ(fields->allSettings.size(), 3u);
        EXPECT_EQ(fields->allSettings[0].Get(), Store().Find<Settings>("Tuning"));
        // An empty entry keeps its place: the list has three elements, and Defaults stays at index
        // 2 instead of moving up.
        EXPECT_EQ(fields->allSettings[1].Get(), nullptr);
        EXPECT_EQ(fields->allSettings[2].Get(), Store().Find<Settings>("Defaults"));

        // Object properties.
        EXPECT_EQ(marker->LocalPosition(), engine::Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_NEAR(marker->LocalEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(marker->LocalScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
        EXPECT_FALSE(grandchild->GetGameObject().ActiveSelf());
        EXPECT_EQ(grandchild->GetGameObject().Tag(), "Finish");
        EXPECT_EQ(grandchild->GetGameObject().Layer(), 3);

        // The response lists call this tree's Target and the shared Score asset.
        auto* score = Store().Find<Counter>("Score");
        ASSERT_NE(score, nullptr);
        // Score is one asset for the whole store and its value goes on counting, so the checks
        // compare with the value before the calls and not with fixed numbers.
        const int scoreBefore = score->value;
        const int hitsBefore = child->GetGameObject().GetComponent<Target>()->hits;
        fields->onFire.Invoke();
        EXPECT_EQ(child->GetGameObject().GetComponent<Target>()->hits, hitsBefore + 1);
        EXPECT_EQ(score->value, scoreBefore + 1);
        // This list passes its argument on: the 5 is added to the 1 from onFire, which makes 6
        // over the starting value.
        fields->onCount.Invoke(5);
        EXPECT_EQ(score->value, scoreBefore + 6);
    }
};

TEST_F(FieldTypesTest, EveryFieldTypeLoadsIntoAnInstance) {
    GameObject* root = InstantiateEverything();
    ASSERT_NE(root, nullptr);
    // The text after the check is built only when it fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Store().Errors().empty()) << Store().Errors().front().ToString();
    EXPECT_EQ(root->Name(), "Everything");
    ExpectEverything(*root);
}

TEST_F(FieldTypesTest, EveryFieldTypeSurvivesCloningAnInstance) {
    GameObject* original = InstantiateEverything();
    ASSERT_NE(original, nullptr);
    GameObject* clone = engine::Instantiate(*original);
    ASSERT_NE(clone, nullptr);
    // Invoking the response lists is part of this check, so it also shows that the clone's calls
    // reach the clone's own Target and not the original's.
    ExpectEverything(*clone);
    // The clone's references are its own, not the original's.
    EXPECT_NE(clone->GetComponent<EveryField>()->self.Get(), original->GetComponent<EveryField>());
    // Cloning must leave the source alone: its reference to itself still points to itself.
    EXPECT_EQ(original->GetComponent<EveryField>()->self.Get(), original->GetComponent<EveryField>());
}

TEST_F(FieldTypesTest, DataAssetsLoadTheirFieldsAndReferToEachOther) {
    auto* tuning = Store().Find<Settings>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->lives, 5);
    EXPECT_TRUE(tuning->hard);
    EXPECT_EQ(tuning->title, "Tuned");
    EXPECT_EQ(tuning->team, Team::Blue);
    EXPECT_EQ(tuning->weights, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    // The two assets name each other, so following the references without remembering what is
    // loaded could enable one of them twice; a count of 1 rules that out.
    EXPECT_EQ(tuning->enables, 1);
    // Two assets naming each other load once each.
    auto* defaults = Store().Find<Settings>("Defaults");
    ASSERT_NE(defaults, nullptr);
    // Both directions are checked, because whichever asset loads first has to refer to one that is
    // not finished yet.
    EXPECT_EQ(tuning->fallback.Get(), defaults);
    EXPECT_EQ(defaults->fallback.Get(), tuning);
    EXPECT_EQ(defaults->enables, 1);
    // Unauthored fields keep the defaults of the class.
    EXPECT_FLOAT_EQ(defaults->speed, 1.0f);
    EXPECT_EQ(defaults->title, "untitled");
}

TEST_F(FieldTypesTest, DumpWritesTheDeclaredFields) {
    GameObject* root = InstantiateEverything();
    ASSERT_NE(root, nullptr);
    const std::string fields = engine::DumpFields(*root->GetComponent<EveryField>());
    // Looks for pieces of the text, so the order of fields does not matter. Enums are written by
    // name, objects as a path from the root, assets by name, and an empty reference as null. The
    // tint is cut after its first number, 255 of 255 as 1.0, which leaves the rounding of the
    // other channels open.
    for (const char* expected :
         {"\"type\":\"EveryField\"", "\"ratio\":0.25", "\"team\":\"Green\"",
          "\"teams\":[\"Blue\",\"Red\",\"Green\"]", "\"object\":\"Everything/Child/Grandchild\"",
          "\"settings\":\"Tuning\"", "\"allSettings\":[\"Tuning\",null,\"Defaults\"]", "\"tint\":[1.0,",
          "{\"component\":\"Target\",\"operation\":\"Hit\",\"target\":\"Everything/Child\"}",
          "{\"asset\":\"Score\",\"operation\":\"Add\",\"payload\":true}"}) {
        EXPECT_NE(fields.find(expected), std::string::npos) << expected << " in " << fields;
    }
    // Dumping the object takes in its descendants too: the name and layer looked for belong to
    // Grandchild, two levels down.
    const std::string tree = engine::DumpGameObject(*root);
    EXPECT_NE(tree.find("\"name\":\"Grandchild\""), std::string::npos);
    EXPECT_NE(tree.find("\"layer\":3"), std::string::npos);
    // An asset's fields go through the same function as a component's, and the fallback is written
    // as a name, so two assets that refer to each other do not make the dump endless.
    const std::string asset = engine::DumpFields(*Store().Find("Tuning"));
    EXPECT_NE(asset.find("\"fallback\":\"Defaults\""), std::string::npos) << asset;
}

} // namespace
} // namespace datatest
