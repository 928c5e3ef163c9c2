/*
 * Checks how templates become live objects, and how live objects are cloned. Content is read into
 * a template, Instantiate builds a tree from it, and the tests follow references, overrides and
 * callbacks by path inside that tree. Much of this rests on order: objects are made and fields and
 * placement set before creation hooks run, and the hooks' records show whether that held. The Gate
 * template, with a Left and a Right target authored at 1 and 2 hits, is the common building block,
 * so changing its numbers in the content breaks many expectations.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace datatest {
namespace {

using engine::GameObject;
using engine::Transform;

class TemplateTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(OpenContent("content"));
    }

    // The path is relative to root, with child names parted by slashes. It must lead to an object
    // that carries a Target, since the result is dereferenced. EXPECT is used because gtest's
    // ASSERT macros work only in functions that return void.
    static Target& TargetAt(GameObject& root, const char* path) {
        Transform* found = root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetGameObject().GetComponent<Target>();
    }
    static Pointer& PointerAt(GameObject& root, const char* path) {
        // The dot is handled here and stands for the root itself; other paths go to Find.
        Transform* found = std::string(path) == "." ? &root.GetTransform() : root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetGameObject().GetComponent<Pointer>();
    }
};

TEST_F(TemplateTest, ReferencesInsideATemplatePointAtEachInstance) {
    const engine::Template* gate = Store().FindTemplate("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->ObjectCount(), 3u);
    GameObject* first = engine::Instantiate(*gate);
    // The second gate hangs under the first, so a reference resolved by searching too widely could
    // land in the wrong instance.
    GameObject* second = engine::Instantiate(*gate, &first->GetTransform());
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(second->GetTransform().Parent(), &first->GetTransform());

    for (GameObject* root : {first, second}) {
        Pointer& pointer = PointerAt(*root, ".");
        Transform* left = root->GetTransform().Find("Left");
        Transform* right = root->GetTransform().Find("Right");
        EXPECT_EQ(pointer.object.Get(), &left->GetGameObject());
        EXPECT_EQ(pointer.transform.Get(), right);
        EXPECT_EQ(pointer.target.Get(), left->GetGameObject().GetComponent<Target>());
        // Guards the index below. The marker sits in a record inside a list, so this also covers
        // references that are nested and not direct fields.
        ASSERT_EQ(pointer.route.size(), 1u);
        EXPECT_EQ(pointer.route[0].marker.Get(), right);
        EXPECT_EQ(pointer.settings.Get(), Store().Find("Tuning"));
        EXPECT_EQ(left->LocalPosition(), engine::Vector3(-1.0f, 0.0f, 0.0f));
    }
    // Each instance's callbacks reach its own objects.
    PointerAt(*second, ".").Fire();
    EXPECT_EQ(TargetAt(*first, "Left").hits, 1);
    EXPECT_EQ(TargetAt(*second, "Left").hits, 2);
    EXPECT_EQ(TargetAt(*second, "Right").hits, 4);
    PointerAt(*first, ".").onAmount.Invoke(0.75f);
    EXPECT_FLOAT_EQ(TargetAt(*first, "Left").received, 0.75f);
    // Still the default, as the first gate's list reached its own Left and not this one.
    EXPECT_FLOAT_EQ(TargetAt(*second, "Left").received, 0.0f);
}

TEST_F(TemplateTest, NestedTemplatesTakeTheirOverrides) {
    const engine::Template* level = Store().FindTemplate("Level1");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(Store().Errors().empty()) << Store().Errors().front().ToString();
    GameObject* root = engine::Instantiate(*level);
    ASSERT_NE(root, nullptr);
    // The object's name is authored inside the template and is separate from the asset name Level1
    // used to find it.
    EXPECT_EQ(root->Name(), "Level 1");

    // The row keeps its own override of Gate B; the level overrides Gate A two levels down.
    EXPECT_EQ(TargetAt(*root, "Row/Gate A/Left").hits, 1);
    EXPECT_EQ(TargetAt(*root, "Row/Gate A/Right").hits, 30);
    EXPECT_EQ(TargetAt(*root, "Row/Gate B/Left").hits, 10);
    EXPECT_EQ(TargetAt(*root, "Row/Gate B/Right").hits, 2);
    EXPECT_EQ(root->GetTransform().Find("Row/Gate B")->LocalPosition(), engine::Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_FALSE(root->GetTransform().Find("Row/Gate B/Left")->GetGameObject().ActiveSelf());

    // An overridden reference is a path from the level's root and may cross into another gate;
    // the fields not overridden stay inside their own gate.
    Pointer& gateB = PointerAt(*root, "Row/Gate B");
    EXPECT_EQ(gateB.target.Get(), &TargetAt(*root, "Row/Gate A/Left"));
    EXPECT_EQ(gateB.settings.Get(), Store().Find("Defaults"));
    EXPECT_EQ(gateB.transform.Get(), root->GetTransform().Find("Row/Gate B/Right"));

    // Overriding a reference or a response list drops what the placed template pointed it at.
    Pointer& gateA = PointerAt(*root, "Row/Gate A");
    EXPECT_EQ(gateA.object.Get(), nullptr);
    EXPECT_TRUE(gateA.onFire.Empty());
    EXPECT_EQ(gateA.transform.Get(), root->GetTransform().Find("Row/Gate A/Right"));
    gateA.Fire();
    // Still 1 after Fire, because the overriding list is empty and replaces the gate's own entries
    // instead of adding to them.
    EXPECT_EQ(TargetAt(*root, "Row/Gate A/Left").hits, 1);

    Pointer& levelPointer = PointerAt(*root, ".");
    EXPECT_EQ(levelPointer.target.Get(), &TargetAt(*root, "Row/Gate B/Right"));
    EXPECT_EQ(levelPointer.transform.Get(), root->GetTransform().Find("Row/Gate A"));

    // A placement can add components and children to the placed root.
    Transform* solo = root->GetTransform().Find("Solo");
    ASSERT_NE(solo, nullptr);
    std::vector<Target*> targets;
    solo->GetGameObject().GetComponents(targets);
    // Exactly one Target on the placed root, carrying the value from the placement, so the added
    // component was neither lost nor made twice.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->hits, 99);
    EXPECT_NE(solo->Find("Extra"), nullptr);
    // The gate's own child is still there beside the added one: added children join the template's
    // children and do not replace them.
    EXPECT_NE(solo->Find("Left"), nullptr);
}

TEST_F(TemplateTest, FieldsAreSetBeforeCreationHooksRun) {
    GameObject* root = engine::Instantiate(*Store().FindTemplate("Gate"));
    ASSERT_NE(root, nullptr);
    // Awake copies hits into awakeHits, which starts at -1. Seeing 1 here means the authored value
    // was already written; a hook run too early would have copied the default 0.
    EXPECT_EQ(TargetAt(*root, "Left").awakeHits, 1);
    EXPECT_EQ(TargetAt(*root, "Right").awakeHits, 2);
    EXPECT_TRUE(root->ActiveInHierarchy());
}

TEST_F(TemplateTest, ACreationHookMayInstantiateTheSameTemplateAgain) {
    // Echo's hook instantiates this same template while the outer instance is still being set up.
    // The copy gets a parent, which stops its own Echo from making another. Both Pointer fields
    // name the same child: one resolves to the object, the other to the Target component on it.
    Store().AddText("Echoing", R"({ "type": "Template", "root": {
        "name": "Outer",
        "components": [
            { "type": "Echo", "fields": { "echoed": "Echoing" } },
            { "type": "Pointer", "fields": { "object": "Inner", "target": "Inner" } }
        ],
        "children": [
            { "name": "Inner", "components": [{ "type": "Target", "fields": { "hits": 3 } }] },
            { "name": "Other" }
        ] } })",
                    "templates");
    ASSERT_TRUE(Store().Errors().empty()) << Store().Errors().front().ToString();
    GameObject* outer = engine::Instantiate(*Store().FindTemplate("Echoing"));
    ASSERT_NE(outer, nullptr);
    GameObject* copy = outer->GetComponent<Echo>()->copy;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &outer->GetTransform());
    // Each instance is whole and points at its own objects, made once the other's were done.
    for (GameObject* root : {outer, copy}) {
        Transform* inner = root->GetTransform().Find("Inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_NE(root->GetTransform().Find("Other"), nullptr);
        EXPECT_EQ(PointerAt(*root, ".").object.Get(), &inner->GetGameObject());
        EXPECT_EQ(PointerAt(*root, ".").target.Get(), inner->GetGameObject().GetComponent<Target>());
        // The value 3 was in place before the hook ran in both instances, so the nested build did
        // not disturb the fields of the outer one.
        EXPECT_EQ(TargetAt(*root, "Inner").awakeHits, 3);
    }
    EXPECT_EQ(outer->GetTransform().ChildCount(), 3) << "Inner, Other and the copy";
}

TEST_F(TemplateTest, ACreationHookFindsObjectsMadeLaterInTheSameInstance) {
    // The order of the children is the point of this test: Early comes first and its hook searches
    // for a component on Late. That works only if the whole tree exists before the first hook
    // runs.
    Store().AddText("SeekingPair", R"({ "type": "Template", "root": {
        "name": "Pair",
        "children": [
            { "name": "Early", "components": [{ "type": "Seeker" }] },
            { "name": "Late", "components": [{ "type": "Target" }] }
        ] } })",
                    "templates");
    ASSERT_TRUE(Store().Errors().empty()) << Store().Errors().front().ToString();
    GameObject* pair = engine::Instantiate(*Store().FindTemplate("SeekingPair"));
    ASSERT_NE(pair, nullptr);
    const Transform* early = pair->GetTransform().Find("Early");
    const Transform* late = pair->GetTransform().Find("Late");
    ASSERT_TRUE(early != nullptr && late != nullptr);
    EXPECT_EQ(early->GetGameObject().GetComponent<Seeker>()->found,
              late->GetGameObject().GetComponent<Target>());
    // No hits are authored here, so 0 is the default copied by Awake, while -1 would mean that
    // Awake never ran.
    EXPECT_EQ(TargetAt(*pair, "Late").awakeHits, 0) << "the later object woke too";
}

TEST_F(TemplateTest, APlacedInstanceIsInPlaceBeforeCreationHooksRun) {
    const engine::Vector3 at(5.0f, 0.0f, 0.0f);
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    GameObject* root = engine::Instantiate(*Store().FindTemplate("Gate"), at, turned);
    ASSERT_NE(root, nullptr);
    // Left sits at local (-1, 0, 0); turned a quarter about up, that is world (5, 0, 1).
    const engine::Vector3 left = TargetAt(*root, "Left").awakePosition;
    // The quarter turn takes (-1, 0, 0) to (0, 0, 1), and adding the position (5, 0, 0) gives (5,
    // 0, 1). The tolerance covers rounding in the rotation.
    EXPECT_NEAR(left.x, 5.0f, 1e-4f);
    EXPECT_NEAR(left.z, 1.0f, 1e-4f);

    GameObject* copy =
        engine::Instantiate(*root, engine::Vector3(0.0f, 3.0f, 0.0f), engine::Quaternion::Identity());
    // The given rotation replaces the source's quarter turn and is not combined with it: Right
    // lands at x 1 and y 3, where a kept turn would have put its x near 0.
    EXPECT_NEAR(TargetAt(*copy, "Right").awakePosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(TargetAt(*copy, "Right").awakePosition.y, 3.0f, 1e-4f);
}

TEST_F(TemplateTest, AnInactiveObjectWaitsForActivationBeforeItsHooks) {
    GameObject* root = engine::Instantiate(*Store().FindTemplate("Level1"));
    ASSERT_NE(root, nullptr);
    Target& left = TargetAt(*root, "Row/Gate B/Left");
    // The level places this object inactive, so its hook has not run and the marker -1 is still
    // there.
    EXPECT_EQ(left.awakeHits, -1);
    left.GetGameObject().SetActive(true);
    // Awake runs within SetActive, with no frame step needed, and sees the overridden 10 and not
    // the gate's own 1.
    EXPECT_EQ(left.awakeHits, 10);
}

TEST_F(TemplateTest, CloningKeepsReferencesToObjectsOutsideTheClonedTree) {
    GameObject* level = engine::Instantiate(*Store().FindTemplate("Level1"));
    ASSERT_NE(level, nullptr);
    GameObject& gateB = level->GetTransform().Find("Row/Gate B")->GetGameObject();
    GameObject* copy = engine::Instantiate(gateB, &level->GetTransform());
    ASSERT_NE(copy, nullptr);
    // A clone keeps the name of its source with nothing added. From here on a path through Row
    // still means the original, because the clone hangs directly under the level.
    EXPECT_EQ(copy->Name(), "Gate B");
    Pointer& copied = *copy->GetComponent<Pointer>();
    // Inside the clone: its own children. Outside: the same Gate A target as the original.
    EXPECT_EQ(copied.transform.Get(), copy->GetTransform().Find("Right"));
    EXPECT_EQ(copied.object.Get(), &copy->GetTransform().Find("Left")->GetGameObject());
    EXPECT_EQ(copied.target.Get(), &TargetAt(*level, "Row/Gate A/Left"));
    EXPECT_EQ(copied.settings.Get(), Store().Find("Defaults"));
    // The clone copies active flags and authored values, and its callbacks call its own children.
    EXPECT_FALSE(copy->GetTransform().Find("Left")->GetGameObject().ActiveSelf());
    EXPECT_EQ(TargetAt(*copy, "Right").hits, 2);
    copied.Fire();
    // The clone starts with the authored 2 and its callback adds 2. The original's Right stays at
    // 2, so the two response lists share no targets inside the tree.
    EXPECT_EQ(TargetAt(*copy, "Right").hits, 4);
    EXPECT_EQ(TargetAt(gateB, "Right").hits, 2);
}

TEST_F(TemplateTest, CloningAnObjectIntoItselfCopiesTheTreeOnce) {
    GameObject* gate = engine::Instantiate(*Store().FindTemplate("Gate"));
    GameObject* copy = engine::Instantiate(*gate, &gate->GetTransform());
    ASSERT_NE(copy, nullptr);
    // Left, Right and the copy make 3. The copy itself has 2, so it does not contain a copy of
    // itself, even though it is attached to the very tree being cloned.
    EXPECT_EQ(gate->GetTransform().ChildCount(), 3);
    EXPECT_EQ(copy->GetTransform().ChildCount(), 2);
}

TEST_F(TemplateTest, CloningSkipsUndeclaredComponentsWithAnError) {
    // A local type with no Declare function and no registration, so cloning has no description of
    // its fields to copy from.
    class Undeclared : public engine::Component {};
    GameObject* object = GameObject::Create("Plain");
    object->AddComponent<Undeclared>();
    object->AddComponent<Target>()->hits = 4;
    engine::LogCapture log;
    GameObject* copy = engine::Instantiate(*object);
    EXPECT_EQ(copy->ComponentCount(), 2u);
    EXPECT_EQ(copy->GetComponent<Target>()->hits, 4);
    // One error for the one component left out; the declared Target beside it is still cloned with
    // its value.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
}

TEST_F(TemplateTest, ASceneFileBuildsWhenTheSceneLoads) {
    // Opening the content is enough to make the scene known by name; its objects are built by
    // LoadScene below.
    ASSERT_TRUE(engine::SceneManager::HasScene("Main"));
    engine::SceneManager::LoadScene("Main");
    // Fetched after LoadScene, because loading is what makes Main the active scene.
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Name(), "Main");
    ASSERT_EQ(scene.RootGameObjects().size(), 2u);
    GameObject* managers = GameObject::Find("Managers");
    GameObject* level = GameObject::Find("Level 1");
    ASSERT_TRUE(managers != nullptr && level != nullptr);
    Pointer& pointer = *managers->GetComponent<Pointer>();
    // The reference leads from one root object of the scene to another, so references resolve
    // across the whole scene and not just within one tree.
    EXPECT_EQ(pointer.object.Get(), level);
    pointer.Fire();
    // Firing reaches the level through the authored list and switches it off.
    EXPECT_FALSE(level->ActiveSelf());
}

} // namespace
} // namespace datatest
