/*
 * Exercises simulated and kinematic bodies through the stepped world: falling, resting, forces,
 * drag, constraints, pushing and contact reports. The tests place 0.5-unit blocks, act on their
 * bodies, step a known number of 0.02-second steps and compare the outcome with hand-computed
 * motion. Tests that measure one effect turn gravity off first. Where contacts matter, logs on the
 * objects show who was told and how often.
 */
#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine::test {

namespace {
// The centre at -0.5 with a half height of 0.5 puts the top surface at y 0, so resting heights can
// be read off directly.
GameObject* Ground() {
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    return ground;
}

// The half size is 0.25, so a block lying flat on the ground has its centre at y 0.25. The mass is
// left at its default.
Rigidbody* Block(const std::string& name, const Vector3& position, bool kinematic) {
    GameObject* block = GameObject::Create(name);
    block->GetTransform().SetPosition(position);
    block->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* body = block->AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    return body;
}
} // namespace

TEST_F(PhysicsTest, BlownOffPieceFallsAndRestsOnTheGround) {
    Ground();
    Rigidbody* piece = Block("piece", {0.0f, 2.0f, 0.0f}, true);
    ContactLog* pieceLog = Log(&piece->GetGameObject());
    Step(10);
    EXPECT_FLOAT_EQ(piece->GetTransform().Position().y, 2.0f); // kinematic: stays put

    // As a gate obstacle does: free the piece, blow it sideways and spin it.
    piece->SetIsKinematic(false);
    // The centre lies 3 units away along -x at the piece's own height, so the push goes along +x.
    piece->AddExplosionForce(500.0f, {-3.0f, 2.0f, 0.0f}, 10.0f);
    piece->SetAngularVelocity({1.0f, 2.0f, 3.0f});
    Step();
    EXPECT_GT(piece->Velocity().x, 1.0f);
    // Six seconds are enough for the spinning piece to tumble, land and come to rest.
    Step(300);
    const Vector3 rest = piece->GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.25f, 0.03f);
    EXPECT_GT(rest.x, 0.5f);
    EXPECT_LT(piece->Velocity().Magnitude(), 0.05f);
    EXPECT_GE(pieceLog->Count("hit ground"), 1); // a spinning piece may bounce off a corner first
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(pieceLog->collisions.empty());
    const Collision& landing = pieceLog->collisions.front();
    EXPECT_GT(landing.contactCount, 0);
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 0.05f); // pushed up, away from the ground
    EXPECT_GT(landing.relativeVelocity.y, 1.0f);            // the ground came at it from below
    EXPECT_GT(landing.impulse.y, 0.0f);
}

TEST_F(PhysicsTest, GroundHearsTheLandingToo) {
    ContactLog* groundLog = Log(Ground());
    Block("piece", {0.0f, 1.0f, 0.0f}, false);
    Step(100);
    // The block falls without spin and lands flat, so exactly one hit is expected, and lying there
    // for the rest of the two seconds adds none.
    EXPECT_EQ(groundLog->lines, std::vector<std::string>{"hit piece"});
    // The ground has no body of its own, so the body in its report is that of the piece.
    EXPECT_FALSE(groundLog->collisions.front().rigidbody == nullptr);
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheCentreWeakerWithDistance) {
    Physics::SetGravity(Vector3::Zero());
    struct Case {
        Vector3 position;
        float radius;
        float upwards;
        Vector3 expected; // velocity after an impulse of 10 on a unit mass
    };
    // The strength is 10 * (1 - distance / radius). In the last row, lowering the centre by 2
    // turns the direction to (2, 2, 0), yet the falloff still uses the distance of 2 from the
    // given centre: 10 * 0.8 = 8, or 5.657 along each axis. At the exact centre there is no
    // outward direction, so up is used at full strength.
    const Case cases[] = {
        {{2.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {8.0f, 0.0f, 0.0f}},             // 1 - 2/10 of the strength
        {{0.0f, 0.0f, -5.0f}, 10.0f, 0.0f, {0.0f, 0.0f, -5.0f}},           // halfway: half
        {{12.0f, 0.0f, 0.0f}, 10.0f, 0.0f, Vector3::Zero()},               // beyond the radius
        {{30.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {10.0f, 0.0f, 0.0f}},            // no radius: full anywhere
        {{0.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {0.0f, 10.0f, 0.0f}},            // at the centre: straight up
        {{2.0f, 0.0f, 0.0f}, 10.0f, 2.0f, {5.6568542f, 5.6568542f, 0.0f}}, // lowered centre: up and out
    };
    for (const Case& c : cases) {
        Rigidbody* body = Block("body", c.position, false);
        body->AddExplosionForce(10.0f, Vector3::Zero(), c.radius, c.upwards, ForceMode::Impulse);
        // Read without a step in between: an impulse changes the velocity at once.
        const Vector3 velocity = body->Velocity();
        EXPECT_NEAR(velocity.x, c.expected.x, 1e-3f) << c.position.x << " " << c.position.z;
        EXPECT_NEAR(velocity.y, c.expected.y, 1e-3f) << c.position.x << " " << c.position.z;
        EXPECT_NEAR(velocity.z, c.expected.z, 1e-3f) << c.position.x << " " << c.position.z;
        // Removed before the next case, so that no two test bodies share the world and touch.
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    Physics::SetGravity(Vector3::Zero());
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step of a force of 10 on a mass of 2
    };
    // Force and Impulse are divided by the mass, while Force and Acceleration are scaled by the
    // step length. That gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Rigidbody* body = Block("body", Vector3::Zero(), false);
        body->SetMass(2.0f);
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Step();
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A second step without a new call shows that the force was used up: a lasting one would
        // double the Force result to 0.2.
        Step();
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndGravity) {
    Rigidbody* body = Block("body", {0.0f, 5.0f, 0.0f}, true);
    body->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // A radius of 0 means full strength at any distance, so falloff cannot be the reason why
    // nothing moves.
    body->AddExplosionForce(100.0f, Vector3::Zero(), 0.0f);
    Step(10);
    // Compared exactly, because a kinematic body must not drift even by a rounding error.
    EXPECT_EQ(body->GetTransform().Position(), (Vector3{0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, SwitchingKinematicKeepsItsPlaceAndVelocity) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody* body = Block("body", Vector3::Zero(), false);
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    Step(10);
    const float travelled = body->GetTransform().Position().z;
    // 5 units per second over 10 steps of 0.02 seconds is 1 unit.
    EXPECT_NEAR(travelled, 1.0f, 1e-3f);
    body->SetIsKinematic(true);
    body->GetTransform().SetPosition({0.0f, 0.0f, 3.0f}); // a tween takes over
    Step(10);
    EXPECT_FLOAT_EQ(body->GetTransform().Position().z, 3.0f);
    body->SetIsKinematic(false);
    Step(10);
    // From 3 the body moves 1 unit further, so it resumed at its old speed of 5. Neither the jump
    // to 3 nor the kinematic pause changed that speed.
    EXPECT_NEAR(body->GetTransform().Position().z, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, GravityDragAndConstraintsShapeTheFall) {
    // The four blocks stand 5 units apart, so none of them disturbs another.
    Rigidbody* falling = Block("falling", {0.0f, 100.0f, 0.0f}, false);
    Rigidbody* floating = Block("floating", {5.0f, 100.0f, 0.0f}, false);
    floating->SetUseGravity(false);
    Rigidbody* frozen = Block("frozen", {10.0f, 100.0f, 0.0f}, false);
    frozen->SetConstraints(FreezePositionY | FreezeRotation);
    Rigidbody* dragged = Block("dragged", {15.0f, 100.0f, 0.0f}, false);
    dragged->SetUseGravity(false);
    dragged->SetDrag(5.0f);
    dragged->SetVelocity({10.0f, 0.0f, 0.0f});
    Step(50);
    // One second of free fall.
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 0.01f);
    // Updating the velocity before the position in each step gives a fall of 9.81 * 0.02 * 0.02 *
    // 1275 = 5.00 instead of the exact 4.905. The tolerance of 0.15 leaves room for that.
    EXPECT_NEAR(falling->GetTransform().Position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating->GetTransform().Position().y, 100.0f);
    EXPECT_NEAR(frozen->GetTransform().Position().y, 100.0f, 1e-4f);
    // Each step divides the velocity by 1 + 5 * 0.02 = 1.1, and after 50 steps about 0.085 of the
    // initial 10 is left.
    EXPECT_NEAR(dragged->Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 5.0f * 0.02f), 50.0f), 0.01f);

    // Removing gravity in mid-fall stops the acceleration but leaves the speed already gained.
    Physics::SetGravity({0.0f, 0.0f, 0.0f});
    const float speed = falling->Velocity().y;
    Step(10);
    EXPECT_NEAR(falling->Velocity().y, speed, 1e-4f);
}

// A kinematic pusher moved only by its transform, frame after frame, as a tween moves it.
TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformPushesAndReports) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody* pusher = Block("pusher", {0.0f, 0.0f, 0.0f}, true);
    ContactLog* pusherLog = Log(&pusher->GetGameObject());
    Rigidbody* crate = Block("crate", {0.0f, 0.0f, 2.0f}, false);
    ContactLog* crateLog = Log(&crate->GetGameObject());
    GameObject* zone = Box("zone", {0.0f, 0.0f, 6.0f}, {2.0f, 2.0f, 1.0f}, true);
    ContactLog* zoneLog = Log(zone);
    Step(150);
    // The crate has to be asleep here, so that the push below also shows that an approaching
    // kinematic body wakes it.
    EXPECT_TRUE(crate->IsSleeping()); // nothing moved it for three seconds
    for (int i = 0; i < 200; ++i) {
        // 0.05 per step is 2.5 units per second. Over 200 steps the pusher travels from z 0 to z
        // 10, through the zone at 5.5 to 6.5.
        pusher->GetTransform().SetPosition(pusher->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.05f});
        Step();
    }
    // Steady pushing counts as one contact, so a single hit is reported on each side.
    EXPECT_EQ(pusherLog->Count("hit crate"), 1);
    EXPECT_EQ(crateLog->Count("hit pusher"), 1);
    EXPECT_GT(crate->GetTransform().Position().z, 10.0f); // shoved along ahead of it
    // Both went through the zone, crate first.
    EXPECT_EQ(zoneLog->lines,
              (std::vector<std::string>{"enter crate", "enter pusher", "exit crate", "exit pusher"}));
    EXPECT_EQ(pusherLog->Count("enter zone"), 1);
    EXPECT_EQ(pusherLog->Count("exit zone"), 1);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirSimulatedBody) {
    Ground();
    GameObject* root = GameObject::Create("root");
    root->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    auto* body = root->AddComponent<Rigidbody>();
    GameObject* left = GameObject::Create("left", &root->GetTransform());
    left->GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    left->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* right = GameObject::Create("right", &root->GetTransform());
    right->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    right->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The root has no collider itself, so whatever this log hears comes from the children's
    // colliders.
    ContactLog* rootLog = Log(root);
    // Known before the first step: the equal spheres at x -1 and +1 balance at 0.
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.0f, 1e-5f);
    Step(200);
    // A dumbbell resting on both balls.
    EXPECT_NEAR(root->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(rootLog->Count("hit ground"), 2); // one per ball
}

} // namespace engine::test

namespace engine::test {

// A falling body with a solid box and a trigger sensor on a child: each of its colliders reports
// the zone it crosses, to its own object and to the body's, and the two never report each other.
TEST_F(PhysicsTest, SimulatedBodyWithASensorReportsPerCollider) {
    // The zone is 0.05 thick, which the 0.5-unit block and the larger sensor sphere both span
    // while crossing.
    GameObject* zone = Box("zone", {0.0f, 0.0f, 0.0f}, {4.0f, 0.05f, 4.0f}, true);
    ContactLog* zoneLog = Log(zone);
    Rigidbody* body = Block("body", {0.0f, 3.0f, 0.0f}, false);
    ContactLog* bodyLog = Log(&body->GetGameObject());
    GameObject* sensor = GameObject::Create("sensor", &body->GetTransform());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    ContactLog* sensorLog = Log(sensor);
    Step(80);
    // In 1.6 seconds the body falls about 12.5 units, far past the zone.
    ASSERT_LT(body->GetTransform().Position().y, -2.0f); // fell through: the zone is a trigger
    // Sorted because the test does not fix which of the two colliders is reported first.
    std::sort(zoneLog->lines.begin(), zoneLog->lines.end());
    EXPECT_EQ(zoneLog->lines,
              (std::vector<std::string>{"enter body", "enter sensor", "exit body", "exit sensor"}));
    // One enter for the body's own box and one passed up from the sensor on the child.
    EXPECT_EQ(bodyLog->Count("enter zone"), 2);
    EXPECT_EQ(sensorLog->lines, (std::vector<std::string>{"enter zone", "exit zone"}));
    EXPECT_EQ(bodyLog->Count("enter sensor") + sensorLog->Count("enter body"), 0);
}

} // namespace engine::test
