/*
 * Pins down the conventions of the math types and the behaviour of the transform hierarchy.
 * Rotations are checked by where they send known axes and by the angles read back from them. The
 * hierarchy tests build small trees of game objects and compare world and local values, sibling
 * order, and two kinds of stamp that let a reader notice changes. The runtime is reset between
 * trees, so objects of one test do not show up in the next.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares by component with an absolute tolerance, so the default of 1e-4 suits values of small
// size; angles in degrees are given a wider one by their callers.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST(EulerConventions, PositiveRotationsFollowTheLeftHandedFrame) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The cases with two angles tell the orders apart. For {90, 90, 0}, x tilts forward to down
    // and y leaves down alone; with y first, forward would become right, and x would leave it
    // there.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // yaw turns forward toward +x
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // pitch tilts forward down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},      // roll turns right toward up
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        // Order: z first, then x, then y.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

// Angles come back wrapped into 0 to 360 with 360 left out: -90 reads as 270 and 720 as 0. The
// inputs are chosen so that wrapping alone gives the expected triple, as other rotations may have
// more than one set of angles.
TEST(EulerConventions, ReadBackInZeroTo360) {
    const Vector3 cases[][2] = {
        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, 359, 0}, {0, 359, 0}}, {{0, 720, 0}, {0, 0, 0}},     {{30, 200, 330}, {30, 200, 330}},
        {{0, 0, -45}, {0, 0, 315}},
    };
    for (const auto& c : cases) {
        const Vector3 back = Quaternion::Euler(c[0]).EulerAngles();
        ExpectNear(back, c[1], 2e-3f);
        // The tolerance above would accept a tiny negative angle for 0, so the range is checked
        // apart from it, without tolerance.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
}

TEST(QuaternionMath, LookRotationSlerpAndRotateTowards) {
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.EulerAngles(), {0, 45, 0}, 1e-3f);
    // The last argument is the largest turn in degrees, so the step stops at 30 of the 90
    // available.
    const Quaternion step =
        Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-2f);
    // The short way round from 10 to 350 degrees is 20 degrees.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
}

TEST_F(TransformTest, WorldValuesFollowParentsAndReparentingKeepsPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    engine::Transform& p = parent->GetTransform();
    engine::Transform& c = child->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: local (0, 0, 1) doubles to (0, 0, 2), a yaw of 90 turns
    // it to (2, 0, 0), and the parent's 10 on x makes 12.
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), Vector3::Right());
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(p.InverseTransformPoint(c.Position()), {0, 0, 1});
    // A direction is turned but not scaled: the result has length 1 although the parent's scale is
    // 2.
    ExpectNear(c.TransformDirection(Vector3::Forward()), Vector3::Right());

    // Moving the parent moves the child through the cache.
    p.SetPosition({0, 5, 0});
    // The earlier reads have already worked out the child's world values, so this fails if moving
    // the parent does not make them stale.
    ExpectNear(c.Position(), {2, 5, 0});

    // Keep world placement when detaching, keep local values when asked to.
    c.SetParent(nullptr);
    ExpectNear(c.Position(), {2, 5, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(c.Forward(), Vector3::Right());
    c.SetParent(&p, false);
    // As a root, the child had equal local and world positions, and passing false keeps those
    // numbers as local ones. Its world position therefore jumps: (2, 5, 0) doubles to (4, 10, 0),
    // turns to (0, 10, -4), and ends at (0, 15, -4).
    ExpectNear(c.LocalPosition(), {2, 5, 0});
    ExpectNear(c.Position(), p.TransformPoint({2, 5, 0}));
}

// The stamp has to change on a child whose own local values were not touched, both for the first
// move of the parent and for one that follows a fresh read.
TEST_F(TransformTest, ChangeStampRisesWhenAParentMoves) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    const uint64_t before = child->GetTransform().ChangeStamp();
    (void)child->GetTransform().Position();
    parent->GetTransform().SetPosition({1, 0, 0});
    EXPECT_NE(child->GetTransform().ChangeStamp(), before);
    // The comma makes the position be read first and the stamp after it, so the stamp belongs to
    // an up-to-date transform. The second move must still change it.
    const uint64_t afterRead = (child->GetTransform().Position(), child->GetTransform().ChangeStamp());
    parent->GetTransform().SetPosition({2, 0, 0});
    EXPECT_NE(child->GetTransform().ChangeStamp(), afterRead);
}

TEST_F(TransformTest, SiblingOrderFindAndCycles) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    GameObject* b = GameObject::Create("B", &root->GetTransform());
    GameObject* deep = GameObject::Create("Deep", &b->GetTransform());
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform().GetChild(0), &b->GetTransform());
    // The path is relative to the transform asked, with a slash for each step down. Deep sits
    // under B only, so the same name under A finds nothing.
    EXPECT_EQ(root->GetTransform().Find("B/Deep"), &deep->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("A/Deep"), nullptr);
    root->GetTransform().SetParent(&deep->GetTransform()); // refused: would make a cycle
    // The refused call leaves the root as it was, still without a parent.
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
    (void)a;
}

// Runs each kind of change on a fresh copy of one tree: Root holds Middle, Middle holds First and
// Leaf, Leaf holds Grandchild, and Other stands apart with OtherChild. The change happens at Leaf,
// so Root and Middle must get a new stamp while First keeps its own.
TEST_F(TransformTest, HierarchyStampRisesOnTheChangedBranchAndItsAncestorsOnly) {
    struct Case {
        const char* what;
        void (*change)(GameObject& leaf, GameObject& other);
    };
    const Case cases[] = {
        {"a new child",
         [](GameObject& leaf, GameObject&) {
             GameObject::Create("New", &leaf.GetTransform());
         }},
        {"reparenting",
         [](GameObject& leaf, GameObject& other) {
             // The one case that touches the second tree: OtherChild leaves Other, so the old
             // parent's stamp has to change as well as the new parent's.
             other.GetTransform().SetParent(&leaf.GetTransform());
         }},
        {"sibling order",
         [](GameObject& leaf, GameObject&) {
             // Leaf was created after First, so this really changes the order.
             leaf.GetTransform().SetAsFirstSibling();
         }},
        {"deactivation",
         [](GameObject& leaf, GameObject&) {
             leaf.SetActive(false);
         }},
        {"a component",
         [](GameObject& leaf, GameObject&) {
             leaf.AddComponent<engine::Component>();
         }},
        {"a removed component",
         [](GameObject& leaf, GameObject&) {
             engine::Component* component = leaf.AddComponent<engine::Component>();
             // Reading the stamp here separates the two changes. Unread, the adding and the
             // removing could share one stamp, and the check below could not see the removal.
             const uint64_t added = leaf.GetTransform().HierarchyStamp();
             engine::Object::DestroyImmediate(component);
             EXPECT_NE(leaf.GetTransform().HierarchyStamp(), added);
         }},
        // Changes in a row that nobody looked at in between share a stamp; a branch stamped
        // elsewhere and then moved in still raises its new ancestors.
        {"a branch built elsewhere, then moved in",
         [](GameObject& leaf, GameObject&) {
             // The branch is complete, and has stamps of its own, before it is attached, so the
             // new ancestors cannot rely on having seen its parts being added.
             GameObject* built = GameObject::Create("Built");
             GameObject::Create("BuiltChild", &built->GetTransform())->AddComponent<engine::Component>();
             built->GetTransform().SetParent(&leaf.GetTransform());
         }},
        {"a destroyed child",
         [](GameObject& leaf, GameObject&) {
             engine::Object::DestroyImmediate(
                 leaf.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Transform>());
         }},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        GameObject* root = GameObject::Create("Root");
        GameObject* middle = GameObject::Create("Middle", &root->GetTransform());
        GameObject* first = GameObject::Create("First", &middle->GetTransform());
        GameObject* leaf = GameObject::Create("Leaf", &middle->GetTransform());
        GameObject::Create("Grandchild", &leaf->GetTransform());
        GameObject* other = GameObject::Create("Other");
        GameObject* otherChild = GameObject::Create("OtherChild", &other->GetTransform());
        // These reads must come before the change, both to have something to compare with and
        // because a change that follows a read needs a new stamp.
        const uint64_t rootBefore = root->GetTransform().HierarchyStamp();
        const uint64_t firstBefore = first->GetTransform().HierarchyStamp();
        const uint64_t otherBefore = other->GetTransform().HierarchyStamp();
        c.change(*leaf, *otherChild);
        EXPECT_NE(root->GetTransform().HierarchyStamp(), rootBefore) << c.what;
        // Both are ancestors of the changed object, so one change gives them the same stamp.
        EXPECT_EQ(root->GetTransform().HierarchyStamp(), middle->GetTransform().HierarchyStamp()) << c.what;
        EXPECT_EQ(first->GetTransform().HierarchyStamp(), firstBefore)
            << c.what << ": a sibling's branch did not change";
        // Tells by the parent whether the case moved OtherChild away. If it is still in place,
        // nothing happened in that tree and its stamp must be the old one.
        if (otherChild->GetTransform().Parent() == &other->GetTransform()) {
            EXPECT_EQ(other->GetTransform().HierarchyStamp(), otherBefore) << c.what;
        } else {
            EXPECT_NE(other->GetTransform().HierarchyStamp(), otherBefore)
                << c.what << ": the branch it left";
        }
    }
    // Moving a child to where it already is changes nothing.
    engine::Runtime::Reset();
    GameObject* root = GameObject::Create("Root");
    GameObject* only = GameObject::Create("Only", &root->GetTransform());
    const uint64_t before = root->GetTransform().HierarchyStamp();
    // The only child is already the last, so the call has nothing to move and must not raise the
    // stamp.
    only->GetTransform().SetAsLastSibling();
    EXPECT_EQ(root->GetTransform().HierarchyStamp(), before);
}

} // namespace
