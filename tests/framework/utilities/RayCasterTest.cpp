/*
 * Casts rays and lines at boxes in a small scene and checks the enter, stay and exit events that
 * result. The caster remembers the collider of its previous cast and compares it with the new one,
 * so the order of casts within a test matters. Its events call operations on a RayLog component on
 * the same object, which records them as text. The fixture rebuilds the probe, the caster and the
 * log for each test.
 */
#include "framework/utilities/RayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using PlimsettGame::Utilities::RayCaster;

// Writes what the probe reports as "enter A", "stay A", "exit A".
class RayLog : public engine::Component {
public:
    std::vector<std::string> lines;

    void Entered(engine::Ref<engine::Collider> collider) { Write("enter", collider); }
    void Stayed(engine::Ref<engine::Collider> collider) { Write("stay", collider); }
    void Exited(engine::Ref<engine::Collider> collider) { Write("exit", collider); }

    // The events find their targets by these names, so they must match the strings passed to
    // AddPayloadCall in SetUp.
    static void Declare(engine::TypeBuilder<RayLog>& type) {
        type.Operation("Entered", &RayLog::Entered)
            .Operation("Stayed", &RayLog::Stayed)
            .Operation("Exited", &RayLog::Exited);
    }

private:
    void Write(const char* what, const engine::Ref<engine::Collider>& collider) {
        // A reference that no longer points to a collider is written as "none", so such an event
        // would show up in the lines.
        lines.push_back(std::string(what) + " " + (collider ? collider->GetGameObject().Name() : "none"));
    }
};

class RayCasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Registered before the calls below refer to its operations by name.
        engine::TypeRegistry::Get().AddComponent<RayLog>();
        GameObject* probe = GameObject::Create("Probe");
        caster = probe->AddComponent<RayCaster>();
        caster->startTransform = &probe->GetTransform();
        // Leaves room for the boxes at distances 3 and 5; tests that need a miss by distance
        // shorten it.
        caster->rayLength = 10.0f;
        caster->layerMask = engine::Physics::AllLayers;
        rayLog = probe->AddComponent<RayLog>();
        caster->onRayEnter.AddPayloadCall(*rayLog, "Entered");
        caster->onRayStay.AddPayloadCall(*rayLog, "Stayed");
        caster->onRayExit.AddPayloadCall(*rayLog, "Exited");
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static GameObject* Box(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }
    // Takes the box off the ray but keeps it alive, so that its exit can still be reported.
    static void MoveAway(GameObject* object) { object->GetTransform().SetPosition({100.0f, 100.0f, 100.0f}); }

    using Lines = std::vector<std::string>;
    RayCaster* caster = nullptr;
    RayLog* rayLog = nullptr;
};

TEST_F(RayCasterTest, HitMissSequenceRaisesEnterStayExit) {
    GameObject* a = Box("A", {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(caster->CastRay());
    EXPECT_TRUE(caster->CastRay());
    MoveAway(a);
    EXPECT_FALSE(caster->CastRay());
    EXPECT_FALSE(caster->CastRay()); // nothing before, nothing now: silent
    EXPECT_EQ(rayLog->lines, (Lines{"enter A", "stay A", "exit A"}));
}

TEST_F(RayCasterTest, ANewColliderExitsTheOldOneFirst) {
    GameObject* a = Box("A", {0.0f, 0.0f, 5.0f});
    // This cast makes A the remembered collider, without which the next one would have nothing to
    // exit.
    caster->CastRay();
    MoveAway(a);
    Box("B", {0.0f, 0.0f, 3.0f});
    // One cast raises both events, and the exit must come first so that a listener never holds two
    // colliders at once.
    caster->CastRay();
    EXPECT_EQ(rayLog->lines, (Lines{"enter A", "exit A", "enter B"}));
}

TEST_F(RayCasterTest, ADestroyedColliderIsNotReportedAsLeaving) {
    GameObject* a = Box("A", {0.0f, 0.0f, 5.0f});
    caster->CastRay();
    // Destroys A at once, so the next cast finds its remembered collider gone and must not report
    // "exit none".
    engine::Object::DestroyImmediate(a);
    caster->CastRay();
    EXPECT_EQ(rayLog->lines, (Lines{"enter A"}));
}

TEST_F(RayCasterTest, TheRayStartsAtTheOffsetAndStopsAtItsLength) {
    Box("A", {0.0f, 0.0f, 5.0f});
    // The box reaches only 0.5 above its centre, so a ray starting 3 higher passes over it.
    caster->offset = {0.0f, 3.0f, 0.0f};
    EXPECT_FALSE(caster->CastRay());
    EXPECT_EQ(caster->LastOrigin(), (Vector3{0.0f, 3.0f, 0.0f}));
    caster->offset = {};
    caster->rayLength = 4.0f; // the box's face is at 4.5
    EXPECT_FALSE(caster->CastRay());
}

TEST_F(RayCasterTest, OnlyLayersOfTheMaskAreHit) {
    Box("A", {0.0f, 0.0f, 5.0f}, 8);
    // A mask holds one bit per layer: bit 9 misses a box on layer 8, and bit 8 hits it.
    caster->layerMask = 1 << 9;
    EXPECT_FALSE(caster->CastRay());
    caster->layerMask = 1 << 8;
    EXPECT_TRUE(caster->CastRay());
}

TEST_F(RayCasterTest, TheLineRunsBetweenTheTransformsWithoutOffset) {
    GameObject* end = GameObject::Create("End");
    caster->endTransform = &end->GetTransform();
    // If the line used this offset it would pass above the box, so the hit below proves that it is
    // ignored.
    caster->offset = {0.0f, 3.0f, 0.0f};
    Box("A", {0.0f, 0.0f, 5.0f});
    // The line ends at 4, short of the box's near face at 4.5; moving the end to 8 carries it
    // through.
    end->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    EXPECT_FALSE(caster->CastLine());
    end->GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    EXPECT_TRUE(caster->CastLine());
    EXPECT_EQ(caster->Hit().collider->GetGameObject().Name(), "A");
    EXPECT_EQ(rayLog->lines, (Lines{"enter A"}));
}

struct DirectionCase {
    RayCaster::Direction direction;
    Vector3 expected;
};

// Adds the parameter to the scene fixture through the interface class, since RayCasterTest already
// derives from the test base.
class RayDirectionTest : public RayCasterTest, public ::testing::WithParamInterface<DirectionCase> {};

// The start transform turned 90 degrees about y: forward is +x, up stays +y.
TEST_P(RayDirectionTest, FollowsTheStartTransformsAxes) {
    caster->startTransform->SetRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    caster->direction = GetParam().direction;
    const Vector3 direction = caster->GetNormalizedDirection();
    // Compared with a tolerance because the rotation leaves tiny errors in components that should
    // be 0 or 1.
    EXPECT_NEAR(direction.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(direction.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(direction.z, GetParam().expected.z, 1e-5f);
}

// The number 7 matches no direction and must behave like Forward, so it expects the same vector.
INSTANTIATE_TEST_SUITE_P(Cases, RayDirectionTest,
                         ::testing::Values(DirectionCase{RayCaster::Direction::Forward, {1.0f, 0.0f, 0.0f}},
                                           DirectionCase{RayCaster::Direction::Backward, {-1.0f, 0.0f, 0.0f}},
                                           DirectionCase{RayCaster::Direction::Up, {0.0f, 1.0f, 0.0f}},
                                           DirectionCase{RayCaster::Direction::Down, {0.0f, -1.0f, 0.0f}},
                                           // An authored number outside the enumeration.
                                           DirectionCase{static_cast<RayCaster::Direction>(7),
                                                         {1.0f, 0.0f, 0.0f}}));

TEST_F(RayCasterTest, WithoutItsTransformsACastIsAnError) {
    engine::LogCapture log;
    Box("A", {0.0f, 0.0f, 5.0f});
    // SetUp gives the caster no end transform, so the line fails first while the start is still
    // present.
    EXPECT_FALSE(caster->CastLine());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Probe: cannot cast without endTransform."));
    caster->startTransform.Reset();
    EXPECT_FALSE(caster->CastRay());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Probe: cannot cast without startTransform."));
    // The box stands in the ray's path, so the empty log shows that a refused cast raises no
    // event.
    EXPECT_TRUE(rayLog->lines.empty());
}

TEST_F(RayCasterTest, LayerMaskOfANameSetsItsBitAndAnUnknownNameSetsBit31) {
    ASSERT_TRUE(engine::LayerMask::SetLayerName(8, "Enemies"));
    EXPECT_EQ(RayCaster::GetLayerMask("Enemies"), 1 << 8);
    // The second argument is a mask to extend: 256 | 1 gives 257, keeping the bit already set.
    EXPECT_EQ(RayCaster::GetLayerMask("Enemies", 1), (1 << 8) | 1);
    // The Default layer is number 0, so it adds bit 0.
    EXPECT_EQ(RayCaster::GetLayerMask("Default", 1 << 8), (1 << 8) | 1);
    // INT_MIN is the integer with only bit 31 set, so an unknown name gives a mask that is not
    // empty.
    EXPECT_EQ(RayCaster::GetLayerMask("Nowhere"), INT_MIN);
}

} // namespace
