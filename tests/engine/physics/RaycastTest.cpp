/*
 * Checks ray and line casts against small scenes: which collider is named, at what distance, and
 * which ones the layer mask or trigger setting leaves out. Most casts start at the origin and look
 * along +z, so a box's z position minus its half depth is the expected distance. Several casts
 * follow a move, a deactivation or a destruction with no step in between, so the queries have to
 * notice such changes themselves. The last test covers layer names, masks and the layer collision
 * matrix.
 */
#include "PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine::test {

TEST_F(PhysicsTest, RayMeetsTheNearestColliderWithinItsLength) {
    Box("near", {0.0f, 0.0f, 400.0f}, {2.0f, 2.0f, 2.0f}, false);
    Box("far", {0.0f, 0.0f, 600.0f}, {2.0f, 2.0f, 2.0f}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 500.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "near");
    // The box is centred at 400 with half depth 1, so its near face is at 399.
    EXPECT_NEAR(hit.distance, 399.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 399.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    Object::DestroyImmediate(GameObject::Find("near"));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 500.0f)); // 600 away
    EXPECT_FALSE(hit.collider);
    // A miss clears the result of the earlier hit. The distance proves it, since the collider
    // handle would read absent anyway now that its object is destroyed.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit)); // no limit
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "far");
    // A zero direction defines no ray and hits nothing, even without a length limit.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Zero(), hit));
}

TEST_F(PhysicsTest, RayAndLineCastsKeepToTheirLayerMask) {
    LayerMask::SetLayerName(8, "Obstacle");
    Box("wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.2f}, false);
    GameObject* obstacle = Box("obstacle", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 0.2f}, false);
    obstacle->SetLayer(LayerMask::NameToLayer("Obstacle"));
    GameObject* hidden = Box("hidden", {0.0f, 0.0f, 2.0f}, {4.0f, 4.0f, 0.2f}, false);
    hidden->SetLayer(2); // Ignore Raycast

    RaycastHit hit;
    // The hidden box at z 2 is nearest, but the default mask leaves out layer 2, so the wall at z
    // 5 is hit.
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "wall");
    // A mask holding just the obstacle's layer lets the ray pass both the hidden box and the wall.
    ASSERT_TRUE(
        Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f, LayerMask::GetMask({"Obstacle"})));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "obstacle");
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "hidden");

    // Cast backwards from z 20, the line meets the obstacle's far face at 10.1, hence the distance
    // of 9.9.
    ASSERT_TRUE(Physics::Linecast({0.0f, 0.0f, 20.0f}, Vector3::Zero(), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "obstacle");
    EXPECT_NEAR(hit.distance, 9.9f, 1e-2f);
    // This line ends at z 11, short of the face at 10.1.
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 11.0f}));
}

TEST_F(PhysicsTest, CastsSeeCollidersWhereTheirTransformsAreNow) {
    GameObject* target = Box("target", {0.0f, 0.0f, 5.0f}, Vector3::One(), false);
    Step();
    // No step follows this move, so the casts below must read the transform rather than the pose
    // of the last step.
    target->GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f));
    EXPECT_TRUE(Physics::Raycast({10.0f, 0.0f, 0.0f}, Vector3::Forward(), 100.0f));
    target->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({10.0f, 0.0f, 0.0f}, Vector3::Forward(), 100.0f));
}

TEST_F(PhysicsTest, TriggersAreHitUnlessLeftOut) {
    Box("zone", {0.0f, 0.0f, 5.0f}, Vector3::One(), true);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f));
    // The argument on the call takes precedence over the global setting: here it leaves triggers
    // out while the setting allows them, and further down it does the reverse.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsTest, RayNamesTheChildColliderOfASimulatedBody) {
    // Without gravity the body stays at height 0, in line with the rays.
    Physics::SetGravity(Vector3::Zero());
    GameObject* root = GameObject::Create("root");
    auto* body = root->AddComponent<Rigidbody>();
    GameObject* left = GameObject::Create("left", &root->GetTransform());
    left->GetTransform().SetLocalPosition({-2.0f, 0.0f, 5.0f});
    left->AddComponent<SphereCollider>();
    GameObject* right = GameObject::Create("right", &root->GetTransform());
    right->GetTransform().SetLocalPosition({2.0f, 0.0f, 5.0f});
    right->AddComponent<SphereCollider>();
    right->SetLayer(8);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.0f, 0.0f, 0.0f}, Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "right");
    // The hit names the child's collider but the body of the root above it.
    EXPECT_EQ(hit.rigidbody.Get(), body);
    // The sphere's centre is 5 away and its default radius is 0.5, which leaves 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
    // The mask is tested against the layer of the collider's own object. The right child is on
    // layer 8 and is skipped, although its root is on layer 0.
    EXPECT_FALSE(Physics::Raycast({2.0f, 0.0f, 0.0f}, Vector3::Forward(), 100.0f, 1 << 0));
    ASSERT_TRUE(Physics::Raycast({-2.0f, 0.0f, 0.0f}, Vector3::Forward(), hit, 100.0f, 1 << 0));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "left");
}

TEST_F(PhysicsTest, KeptHitReadsAbsentOnceItsColliderIsGone) {
    GameObject* target = Box("target", {0.0f, 0.0f, 5.0f}, Vector3::One(), false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    Object::DestroyImmediate(target);
    EXPECT_FALSE(hit.collider);
}

TEST(LayerMaskTest, NamesMasksAndMatrix) {
    // This test does not use the PhysicsTest fixture, so it resets the runtime itself, here and at
    // the end.
    Runtime::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Gate"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Gate");
    // An unknown name adds no bit to the mask.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Gate", "Unknown"}), (1 << 0) | (1 << 9));
    {
        LogCapture capture;
        EXPECT_FALSE(LayerMask::SetLayerName(10, "Gate")); // taken
        // Layers run from 0 to 31, one per bit of a 32-bit mask, so 32 is refused.
        EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 2);
    }
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Gate"})).Contains(9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
    Physics::IgnoreLayerCollision(3, 9);
    // The matrix is symmetric: the pair set as (3, 9) reads back as (9, 3), and is cleared in that
    // order too.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
    Physics::IgnoreLayerCollision(9, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -9.81f);
    Runtime::Reset();
}

} // namespace engine::test
