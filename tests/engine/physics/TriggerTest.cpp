/*
 * Checks when trigger contacts begin and end for objects moved by their transforms. The usual
 * pattern is to place a trigger and a mover, attach logs, step once so the starting positions are
 * known, then move, step and compare the logged lines. Covered are fast movers that cross a
 * trigger between two steps, jumps that must not count as crossings, layer changes, and colliders
 * that vanish or change size while touching. The final test compares a whole crowd with an
 * independently computed overlap at every step.
 */
#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <random>

namespace engine::test {

namespace {

// One straight flight past the gate. The enters field is the number of crossings expected, each of
// which must produce an enter followed by an exit.
struct PassCase {
    const char* name;
    Vector3 from;
    Vector3 velocity; // units per step
    int steps;
    int enters;
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

} // namespace

// A unit box trigger at the origin and a sphere of radius 0.25 flying past it.
TEST_P(TriggerPass, EntersAndExitsOncePerCrossing) {
    const PassCase& pass = GetParam();
    GameObject* gate = Box("gate", Vector3::Zero(), Vector3::One(), true);
    ContactLog* gateLog = Log(gate);
    GameObject* ball = Sphere("ball", pass.from, 0.25f, false);
    ContactLog* ballLog = Log(ball);
    // The first step registers the start position, so that the first move already counts as motion
    // from there.
    Step();
    for (int i = 0; i < pass.steps; ++i) {
        ball->GetTransform().SetPosition(ball->GetTransform().Position() + pass.velocity);
        Step();
    }
    // Extra steps without movement give a last exit time to arrive and would expose repeated
    // reports.
    Step(2);
    std::vector<std::string> expected;
    for (int i = 0; i < pass.enters; ++i) {
        expected.push_back("enter ball");
        expected.push_back("exit ball");
    }
    EXPECT_EQ(gateLog->lines, expected);
    // The ball must hear the same sequence about the gate. Every expected line contains "ball", so
    // find succeeds, and both names have four letters.
    for (std::string& line : expected) {
        line.replace(line.find("ball"), 4, "gate");
    }
    EXPECT_EQ(ballLog->lines, expected);
}

// The ball touches within 0.25 of the box, whose faces are at 0.5. At x 0.76 the gap is 0.26, a
// miss. The fast cases stop at z -4.95, -1.65, 1.65 and so on, all beyond the touching range of
// 0.75, so an enter there must come from the path between steps. The diagonal path keeps x + z at
// 1.3677, which is 0.3677 / 1.41421 = 0.26 from the corner at (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPass,
    ::testing::Values(PassCase{"Straight", {0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.1f}, 60, 1},
                      // Cuts the corner region of the box: overlaps for a short stretch only.
                      PassCase{"Corner", {0.6f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.1f}, 60, 1},
                      // Passes 0.01 beside the face: never inside.
                      PassCase{"NearMiss", {0.76f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.1f}, 60, 0},
                      // Diagonally past the corner: the sphere reaches within 0.01 of the edge.
                      PassCase{"NearMissDiagonal",
                               {1.0f + 0.26f * 1.41421356f + 3.0f, 0.0f, -3.0f},
                               {-0.05f, 0.0f, 0.05f},
                               200,
                               0},
                      // 3.3 units per step through a 1-unit box: never inside at a step's end.
                      PassCase{"FasterThanTheBox", {0.0f, 0.0f, -4.95f}, {0.0f, 0.0f, 3.3f}, 4, 1},
                      PassCase{"FastCorner", {0.7f, 0.0f, -4.95f}, {0.0f, 0.0f, 3.3f}, 4, 1},
                      PassCase{"FastNearMiss", {0.77f, 0.0f, -4.95f}, {0.0f, 0.0f, 3.3f}, 4, 0}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return param.param.name; });

TEST_F(PhysicsTest, FastMoverAcrossAThinGateIsSeenBeforeItLeaves) {
    GameObject* gate = Box("gate", {0.0f, 0.0f, 10.0f}, {4.0f, 3.0f, 0.05f}, true);
    ContactLog* gateLog = Log(gate);
    GameObject* bullet = Sphere("bullet", Vector3::Zero(), 0.1f, true);
    Step();
    // 40 units per second: 0.8 units per step, the gate is 0.05 thick.
    for (int i = 0; i < 20; ++i) {
        // The steps around the gate end at z 9.6 and 10.4, each 0.4 from its centre, while
        // touching takes 0.125. No step ends in contact, so the enter has to come from the sweep.
        bullet->GetTransform().SetPosition(bullet->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.8f});
        Step();
    }
    EXPECT_EQ(gateLog->lines, (std::vector<std::string>{"enter bullet", "exit bullet"}));
}

TEST_F(PhysicsTest, TeleportIsNotSwept) {
    GameObject* gate = Box("gate", {0.0f, 0.0f, 5.0f}, Vector3::One(), true);
    ContactLog* gateLog = Log(gate);
    GameObject* ball = Sphere("ball", Vector3::Zero(), 0.25f, false);
    Step();
    // The straight line to z 50 runs through the gate at 5, but a jump this long in one step
    // counts as a teleport and reports nothing.
    ball->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    Step(2);
    EXPECT_TRUE(gateLog->lines.empty());
}

TEST_F(PhysicsTest, ObjectPlacedInTheFrameItWasEnabledIsNotSwept) {
    GameObject* gate = Box("gate", {0.0f, 0.0f, 2.0f}, Vector3::One(), true);
    ContactLog* gateLog = Log(gate);
    Step();
    // Created at the origin, placed beyond the gate before the next step, as a pool does.
    GameObject* ball = Sphere("ball", Vector3::Zero(), 0.25f, false);
    // No step has run since the ball was created, so it has no earlier position to sweep from. A
    // sweep from the origin would cross the gate at z 1.5 to 2.5.
    ball->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    Step(2);
    EXPECT_TRUE(gateLog->lines.empty());
}

TEST_F(PhysicsTest, EverySoldierEnteringAGateInOneStepIsReported) {
    GameObject* gate = Box("gate", Vector3::Zero(), {4.0f, 2.0f, 1.0f}, true);
    ContactLog* gateLog = Log(gate);
    std::vector<GameObject*> soldiers;
    for (int i = 0; i < 3; ++i) {
        soldiers.push_back(
            Sphere("soldier" + std::to_string(i), {-1.0f + static_cast<float>(i), 0.0f, -2.0f}, 0.3f, true));
    }
    // At z -2 the soldiers are still clear of the gate, whose near face is at -0.5.
    Step();
    for (GameObject* soldier : soldiers) {
        // All of them move to z 0 before the next step. Standing 1 unit apart with radii of 0.3,
        // they touch the gate but not each other.
        soldier->GetTransform().SetPosition(soldier->GetTransform().Position() + Vector3{0.0f, 0.0f, 2.0f});
    }
    Step();
    // The order of enters within one step is not part of what is tested.
    std::sort(gateLog->lines.begin(), gateLog->lines.end());
    EXPECT_EQ(gateLog->lines,
              (std::vector<std::string>{"enter soldier0", "enter soldier1", "enter soldier2"}));
}

TEST_F(PhysicsTest, TwoTriggersOverlappingEachOtherBothHear) {
    GameObject* a = Sphere("a", Vector3::Zero(), 0.5f, true);
    // 3 units apart with radii adding up to 1, the two start separate. The move to 0.5 makes them
    // overlap.
    GameObject* b = Sphere("b", {3.0f, 0.0f, 0.0f}, 0.5f, true);
    ContactLog* logA = Log(a);
    ContactLog* logB = Log(b);
    Step();
    b->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(logA->lines, std::vector<std::string>{"enter b"});
    EXPECT_EQ(logB->lines, std::vector<std::string>{"enter a"});
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsReport) {
    constexpr int Projectiles = 8;
    constexpr int Gates = 9;
    // Set before the projectiles exist: they overlap from the very first step, being 0.1 apart
    // with radii of 0.2.
    Physics::IgnoreLayerCollision(Projectiles, Projectiles);
    GameObject* gate = Box("gate", Vector3::Zero(), Vector3::One(), true);
    gate->SetLayer(Gates);
    GameObject* first = Sphere("first", {0.0f, 0.0f, -3.0f}, 0.2f, true);
    GameObject* second = Sphere("second", {0.1f, 0.0f, -3.0f}, 0.2f, true);
    first->SetLayer(Projectiles);
    second->SetLayer(Projectiles);
    ContactLog* gateLog = Log(gate);
    ContactLog* firstLog = Log(first);
    Step();
    for (GameObject* projectile : {first, second}) {
        projectile->GetTransform().SetPosition(projectile->GetTransform().Position() +
                                               Vector3{0.0f, 0.0f, 3.0f});
    }
    Step();
    // The projectiles overlap each other, but their layer ignores itself.
    EXPECT_EQ(firstLog->lines, std::vector<std::string>{"enter gate"});
    EXPECT_EQ(gateLog->lines.size(), 2u);

    // Forbidding the pair while it overlaps ends it with an exit.
    Physics::IgnoreLayerCollision(Projectiles, Gates);
    Step();
    EXPECT_EQ(firstLog->lines, (std::vector<std::string>{"enter gate", "exit gate"}));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Gates, Projectiles));

    // A layer change is picked up too: on the default layer it meets the gate and its twin.
    first->SetLayer(0);
    // Cleared so that the comparison below sees the lines of the next step alone.
    firstLog->lines.clear();
    Step();
    std::sort(firstLog->lines.begin(), firstLog->lines.end());
    EXPECT_EQ(firstLog->lines, (std::vector<std::string>{"enter gate", "enter second"}));
}

TEST_F(PhysicsTest, DisabledDeactivatedOrDestroyedCollidersEndTheirPairsSilently) {
    GameObject* gate = Box("gate", Vector3::Zero(), {2.0f, 2.0f, 2.0f}, true);
    ContactLog* gateLog = Log(gate);
    GameObject* a = Sphere("a", Vector3::Zero(), 0.2f, false);
    GameObject* b = Sphere("b", {0.5f, 0.0f, 0.0f}, 0.2f, false);
    GameObject* c = Sphere("c", {-0.5f, 0.0f, 0.0f}, 0.2f, false);
    ContactLog* aLog = Log(a);
    Step();
    ASSERT_EQ(gateLog->lines.size(), 3u);
    gateLog->lines.clear();

    // Each of the three spheres leaves by a different route: its collider is disabled, its object
    // deactivated, or its object destroyed.
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    b->SetActive(false);
    Object::Destroy(c);
    Step(2);
    EXPECT_TRUE(gateLog->lines.empty());
    // The sphere that was disabled hears no exit either, so its log still holds the first enter
    // alone.
    EXPECT_EQ(aLog->lines, std::vector<std::string>{"enter gate"});

    // Back again while still inside: a fresh enter.
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    b->SetActive(true);
    Step();
    // The destroyed sphere does not come back, and the other two enter again although they never
    // moved.
    EXPECT_EQ(gateLog->lines, (std::vector<std::string>{"enter a", "enter b"}));
}

// Two receivers sit on the same object. The first disables the other collider in its callback, and
// the second must then not be called for it.
TEST_F(PhysicsTest, ReceiverDisablingTheOtherStopsFurtherCallsOfThatStep) {
    struct Breaker final : Component {
        void OnTriggerEnter(Collider& other) override {
            ++calls;
            other.SetEnabled(false);
        }
        int calls = 0;
    };
    GameObject* block = Box("block", Vector3::Zero(), Vector3::One(), true);
    auto* breaker = block->AddComponent<Breaker>();
    // Added after the breaker, so its turn comes second. Its empty log shows that the call was
    // dropped.
    ContactLog* blockLog = Log(block);
    Sphere("shot", Vector3::Zero(), 0.2f, false);
    Step(2);
    EXPECT_EQ(breaker->calls, 1);
    EXPECT_TRUE(blockLog->lines.empty());
}

TEST_F(PhysicsTest, ContactsReachTheObjectHoldingTheBody) {
    GameObject* soldier = GameObject::Create("soldier");
    // The body sits on the parent while the collider is on the child, so one contact has two
    // objects to inform.
    soldier->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* soldierLog = Log(soldier);
    GameObject* model = GameObject::Create("model", &soldier->GetTransform());
    model->AddComponent<CapsuleCollider>()->SetIsTrigger(true);
    ContactLog* modelLog = Log(model);
    model->SetTag("FollowerCam");
    struct TagReader final : Component {
        // Only the model carries the tag, so this shows that the gate is handed the child's
        // collider, not something on the body's object.
        void OnTriggerEnter(Collider& other) override { tagged = other.CompareTag("FollowerCam"); }
        bool tagged = false;
    };
    GameObject* gate = Box("gate", {0.0f, 0.0f, 3.0f}, Vector3::One(), true);
    auto* reader = gate->AddComponent<TagReader>();
    Step();
    // Only the parent is moved, and the child's collider has to follow it into the gate.
    soldier->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    Step();
    EXPECT_EQ(modelLog->lines, std::vector<std::string>{"enter gate"});
    EXPECT_EQ(soldierLog->lines, std::vector<std::string>{"enter gate"});
    EXPECT_TRUE(reader->tagged);
    // The child's collider finds its body on the parent.
    EXPECT_EQ(model->GetComponent<Collider>()->AttachedRigidbody(), soldier->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, ColliderFollowsScaleAndSizeChanges) {
    // The aiming trigger is stretched along z by its object's scale.
    GameObject* aim = Box("aim", Vector3::Zero(), Vector3::One(), true);
    ContactLog* aimLog = Log(aim);
    Sphere("target", {0.0f, 0.0f, 4.0f}, 0.25f, false);
    Step();
    EXPECT_TRUE(aimLog->lines.empty());
    // A depth of 1 scaled by 8 reaches z 4, into the target, which spans 3.75 to 4.25. Before
    // this, the box ended at 0.5.
    aim->GetTransform().SetLocalScale({1.0f, 1.0f, 8.0f});
    Step();
    EXPECT_EQ(aimLog->lines, std::vector<std::string>{"enter target"});
    // Size and scale multiply: 0.5 * 8 = 4 deep, so the box now ends at z 2 and lets go of the
    // target.
    aim->GetComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 0.5f});
    Step();
    EXPECT_EQ(aimLog->lines, (std::vector<std::string>{"enter target", "exit target"}));
}

// Many small spheres wander among boxes and each other. At every step each pair that truly
// overlaps has entered, and a pair reported inside without overlapping is one a mover crossed
// within that step, gone again by the next.
TEST_F(PhysicsTest, CrowdMatchesAnExactOverlapCheckEveryStep) {
    // Holds the objects its own object is currently inside, built purely from callbacks. An enter
    // adds one and an exit removes one, so an exit with no matching entry is a failure.
    struct Tracker final : Component {
        void OnTriggerEnter(Collider& other) override { inside.push_back(&other.GetGameObject()); }
        void OnTriggerExit(Collider& other) override {
            for (size_t i = 0; i < inside.size(); ++i) {
                if (inside[i] == &other.GetGameObject()) {
                    inside.erase(inside.begin() + static_cast<long>(i));
                    // Returns straight after the erase, since the failure below is meant for a
                    // search that found nothing.
                    return;
                }
            }
            ADD_FAILURE() << "exit without enter";
        }
        std::vector<GameObject*> inside;
    };
    // A fixed seed repeats the same walk on every run, so a failing frame can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        GameObject* box = Box("box" + std::to_string(i), {unit(random) * 3.0f, 0.0f, unit(random) * 3.0f},
                              {1.0f, 1.0f, 0.4f}, true);
        // Turned by 0 to 150 degrees in steps of 30, so that boxes lying off the axes are covered
        // too.
        box->GetTransform().SetEulerAngles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
        boxes.push_back(box);
    }
    std::vector<GameObject*> movers;
    std::vector<Tracker*> trackers;
    for (int i = 0; i < 40; ++i) {
        GameObject* mover =
            Sphere("m" + std::to_string(i), {unit(random) * 4.0f, 0.0f, unit(random) * 4.0f}, 0.2f, true);
        trackers.push_back(mover->AddComponent<Tracker>());
        movers.push_back(mover);
    }
    // The independent check. Two movers overlap below 0.4, the sum of their radii. For a box, the
    // mover's centre is taken into local space and clamped to the half extents 0.5, 0.5 and 0.2,
    // which gives the nearest point of the box. It overlaps when that point is closer than the
    // radius of 0.2. Local distances equal world distances because the boxes are not scaled.
    auto overlaps = [](GameObject* mover, GameObject* other) {
        const Vector3 p = mover->GetTransform().Position();
        if (other->GetComponent<SphereCollider>() != nullptr) {
            return (other->GetTransform().Position() - p).Magnitude() < 0.4f;
        }
        const Vector3 local = other->GetTransform().InverseTransformPoint(p);
        const Vector3 closest{std::clamp(local.x, -0.5f, 0.5f), std::clamp(local.y, -0.5f, 0.5f),
                              std::clamp(local.z, -0.2f, 0.2f)};
        return (local - closest).Magnitude() < 0.2f;
    };
    // What each tracker held after the step before, by mover index. Empty at the start, so
    // anything reported in the first frame counts as new.
    std::vector<std::vector<GameObject*>> previous(movers.size());
    int overlapsSeen = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (GameObject* mover : movers) {
            // Moves at most 0.15 along x and z per step, less than a radius, so most crossings
            // last for several steps.
            mover->GetTransform().SetPosition(mover->GetTransform().Position() +
                                              Vector3{unit(random), 0.0f, unit(random)} * 0.15f);
        }
        Step();
        for (size_t m = 0; m < movers.size(); ++m) {
            const std::vector<GameObject*>& inside = trackers[m]->inside;
            std::vector<GameObject*> others(boxes);
            others.insert(others.end(), movers.begin(), movers.end());
            for (GameObject* other : others) {
                if (other == movers[m]) {
                    continue;
                }
                const bool reported = std::find(inside.begin(), inside.end(), other) != inside.end();
                const bool exact = overlaps(movers[m], other);
                overlapsSeen += exact ? 1 : 0;
                if (exact) {
                    EXPECT_TRUE(reported) << movers[m]->Name() << " in " << other->Name() << " at " << frame;
                } else if (reported) {
                    // Reported but not overlapping is acceptable if the pair is new in this step,
                    // since the mover may have passed through on its way. If it was already inside
                    // one step earlier, its exit is overdue.
                    const std::vector<GameObject*>& before = previous[m];
                    EXPECT_TRUE(std::find(before.begin(), before.end(), other) == before.end())
                        << movers[m]->Name() << " stayed in " << other->Name() << " at " << frame;
                }
            }
            // Copied after the comparisons, which still need the state of the step before.
            previous[m] = inside;
        }
    }
    // Guards against a walk that hardly ever touches anything and would pass without testing much.
    // An overlap of two movers counts twice, once from each side.
    EXPECT_GT(overlapsSeen, 500);
}

} // namespace engine::test
