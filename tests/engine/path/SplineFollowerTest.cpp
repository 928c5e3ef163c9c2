/*
 * Steps the runtime to move a SplineFollower along a Spline and checks where it ends up, which way
 * it faces and when it reports an end. The fixture builds a straight track of 10 units, so
 * position along the path and world z are the same number and expected values are speed times
 * time. Tests change speed, end behaviour, path or parent, then either let RunSeconds pass or call
 * SetPosition, which places the follower without a step.
 */
#include "engine/path/SplineFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Spline;
using engine::SplineFollower;
using engine::SplineType;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        GameObject* track = GameObject::Create("Track");
        spline = track->AddComponent<Spline>();
        // A straight track 10 units long along +z.
        spline->Set({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, SplineType::CatmullRom, false);
        GameObject* runner = GameObject::Create("Follower");
        follower = runner->AddComponent<SplineFollower>();
        // Play is not called here: the tests rely on a new follower already playing from position
        // 0 and stopping at the end of an open path.
        follower->SetSpline(spline);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    void RunSeconds(float seconds) {
        const float frame = 0.05f;
        // The small allowance keeps rounding in t from adding a step when the sum lands just short
        // of the target; 1.5 s is meant to be 30 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) {
            engine::Runtime::Get().Step(frame);
        }
    }

    Spline* spline = nullptr;
    SplineFollower* follower = nullptr;
};

TEST_F(SplineFollowerTest, RunsAtItsSpeedInLengthUnitsPerSecond) {
    follower->SetSpeed(2.0f);
    RunSeconds(1.5f);
    EXPECT_NEAR(follower->Position(), 3.0f, 1e-3f);
    EXPECT_NEAR(follower->Length(), 10.0f, 1e-3f);
    ExpectNear(follower->GetTransform().Position(), {0, 0, 3});
    ExpectNear(follower->GetTransform().Forward(), Vector3::Forward());
}

TEST_F(SplineFollowerTest, PauseHoldsThePositionAndPlayResumes) {
    follower->SetSpeed(2.0f);
    RunSeconds(1.0f);
    follower->Pause();
    EXPECT_FALSE(follower->IsPlaying());
    RunSeconds(1.0f);
    // Still the 2 units of the first second; the resumed second then adds 2 more, with no catching
    // up for the pause.
    EXPECT_NEAR(follower->Position(), 2.0f, 1e-3f);
    follower->Play();
    RunSeconds(1.0f);
    EXPECT_NEAR(follower->Position(), 4.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, SettingThePositionMovesAtOnceWithinTheLength) {
    follower->SetPosition(4.0f);
    ExpectNear(follower->GetTransform().Position(), {0, 0, 4});
    // Positions outside the open path are clamped: 25 becomes 10 and -3 becomes 0.
    follower->SetPosition(25.0f);
    EXPECT_NEAR(follower->Position(), 10.0f, 1e-3f);
    follower->SetPosition(-3.0f);
    EXPECT_EQ(follower->Position(), 0.0f);
    ExpectNear(follower->GetTransform().Position(), {0, 0, 0});
}

TEST_F(SplineFollowerTest, TimeScaleZeroStopsIt) {
    follower->SetSpeed(3.0f);
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(follower->Position(), 0.0f);
    // The time scale is shared beyond this follower, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SplineFollowerTest, StopsAtTheEndAndReportsArrivalOnce) {
    int arrivals = 0;
    follower->SetOnEndReached([&] { ++arrivals; });
    follower->SetSpeed(4.0f);
    // At 4 units per second the end comes after 2.5 s; the remaining 1.5 s must not report it
    // again.
    RunSeconds(4.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_NEAR(follower->Position(), 10.0f, 1e-3f);
    ExpectNear(follower->GetTransform().Position(), {0, 0, 10});

    // Resting at the end is not a new arrival; running back to the start is.
    follower->Play();
    RunSeconds(0.5f);
    EXPECT_EQ(arrivals, 1);
    // A negative speed runs the path backwards: from 10 at 8 units per second the start is reached
    // after 1.25 s, within the 2 s below.
    follower->SetSpeed(-8.0f);
    follower->Play();
    RunSeconds(2.0f);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(follower->Position(), 0.0f);
}

TEST_F(SplineFollowerTest, ZeroSpeedAtTheStartKeepsPlaying) {
    // Position 0 is also an end of the path, but without movement towards it the follower must not
    // count as arrived and stop.
    follower->SetSpeed(0.0f);
    RunSeconds(0.5f);
    EXPECT_TRUE(follower->IsPlaying());
}

TEST_F(SplineFollowerTest, LoopingWrapsAndReportsEachLap) {
    int laps = 0;
    follower->SetOnEndReached([&] { ++laps; });
    follower->SetEndBehaviour(engine::SplineFollowerEnd::Loop);
    follower->SetSpeed(8.0f);
    RunSeconds(3.0f); // 24 units: two laps and 4 more
    // The position passes 10 and 20 on its way to 24, which makes two reports and leaves 24 - 20 =
    // 4.
    EXPECT_EQ(laps, 2);
    EXPECT_TRUE(follower->IsPlaying());
    EXPECT_NEAR(follower->Position(), 4.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, ClosedPathsWrapWithoutEnding) {
    spline->Set({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, SplineType::CatmullRom, true);
    int arrivals = 0;
    follower->SetOnEndReached([&] { ++arrivals; });
    // Read after the path is replaced. Used as the speed it gives one lap per second, so 1.5 s end
    // half a lap in, past the seam once.
    const float length = follower->Length();
    follower->SetSpeed(length);
    RunSeconds(1.5f);
    // Crossing the seam of a closed path is no arrival, although the end behaviour was never set
    // to Loop.
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(follower->IsPlaying());
    EXPECT_NEAR(follower->Position(), length * 0.5f, 1e-2f);
}

TEST_F(SplineFollowerTest, SitsOnThePathInItsParentsSpace) {
    // The path is placed in the world; the follower's parent is moved and turned elsewhere.
    spline->GetTransform().SetPosition({3, 0, 0});
    GameObject* parent = GameObject::Create("Level");
    parent->GetTransform().SetPosition({-5, 1, 2});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    follower->GetTransform().SetParent(&parent->GetTransform());

    // Called after both transforms are set up, since the placement is worked out from them at this
    // moment.
    follower->SetPosition(6.0f);
    const engine::Transform& transform = follower->GetTransform();
    // The track's offset of (3, 0, 0) plus 6 units along z gives the world position; the parent
    // must not shift it.
    ExpectNear(transform.Position(), {3, 0, 6});
    ExpectNear(transform.LocalPosition(), parent->GetTransform().InverseTransformPoint({3, 0, 6}));
    // The parent is turned by 90 degrees, yet the follower faces along the path in world space.
    ExpectNear(transform.Forward(), Vector3::Forward());
}

TEST_F(SplineFollowerTest, FacesAlongABend) {
    // A quarter circle from +z heading to +x heading.
    spline->Set({{0, 0, 0}, {0, 0, 5.523f}, {4.477f, 0, 10}, {10, 0, 10}}, SplineType::Bezier, false);
    follower->SetPosition(0.0f);
    ExpectNear(follower->GetTransform().Forward(), Vector3::Forward(), 1e-2f);
    follower->SetPosition(follower->Length());
    ExpectNear(follower->GetTransform().Forward(), Vector3::Right(), 1e-2f);
    follower->SetPosition(follower->Length() * 0.5f);
    // The arc is symmetric, so halfway along its length the heading is 45 degrees between +z and
    // +x.
    ExpectNear(follower->GetTransform().Forward(), Vector3{1, 0, 1}.Normalized(), 1e-2f);
}

TEST_F(SplineFollowerTest, ADestroyedPathLeavesTheFollowerWhereItWas) {
    follower->SetSpeed(2.0f);
    RunSeconds(1.0f);
    engine::Object::Destroy(&spline->GetGameObject());
    RunSeconds(1.0f);
    // The follower must report no spline instead of keeping a pointer to the destroyed one.
    EXPECT_EQ(follower->GetSpline(), nullptr);
    EXPECT_EQ(follower->Length(), 0.0f);
    // The tolerance leaves room for one more frame of movement, 2 * 0.05 = 0.1, around the
    // destruction.
    EXPECT_NEAR(follower->GetTransform().Position().z, 2.0f, 0.11f);
}

} // namespace
