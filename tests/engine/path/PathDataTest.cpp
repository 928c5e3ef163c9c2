/*
 * Checks splines and followers that come from authored data: template text goes into the
 * ResourceStore, is loaded and instantiated, and the runtime is stepped to see the follower move.
 * The same instance then serves to test calls bound by method name and the copying of a whole
 * hierarchy. A last test feeds a spline a point that is not a number and looks for the warning.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/ResponseList.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/path/PathTypes.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Spline;
using engine::SplineFollower;

// A level piece as authored: a track and a follower that starts a metre in and runs at 2 m/s.
constexpr const char* TrackTemplate = R"({ "type": "Template", "root": {
    "name": "Level",
    "children": [
        { "name": "Track", "position": [5, 0, 0], "components": [{ "type": "Spline", "fields": {
            "points": [[0, 0, 0], [0, 0, 4], [0, 0, 8], [0, 0, 12]], "type": "CatmullRom", "closed": false } }] },
        { "name": "Follower", "components": [{ "type": "SplineFollower", "fields": {
            "spline": "Track", "speed": 2, "position": 1, "playing": true, "endBehaviour": "Stop" } }] }
    ]
} })";

class PathDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The template names its components as text, so the types are registered before a test
        // loads it.
        engine::RegisterPathTypes(engine::TypeRegistry::Get());
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(PathDataTest, AnAuthoredFollowerRunsAlongItsAuthoredTrack) {
    engine::ResourceStore& store = engine::ResourceStore::Get();
    ASSERT_NE(store.AddText("Track", TrackTemplate), nullptr);
    EXPECT_TRUE(store.LoadAll().empty());
    GameObject* level = engine::Instantiate(*store.FindTemplate("Track"));
    ASSERT_NE(level, nullptr);
    auto* follower = level->GetTransform().Find("Follower")->GetGameObject().GetComponent<SplineFollower>();
    ASSERT_NE(follower, nullptr);
    // A length of 12 shows that the name "Track" was resolved to the sibling's Spline, whose
    // points run from z = 0 to 12.
    EXPECT_NEAR(follower->Length(), 12.0f, 1e-3f);
    // 20 steps of 0.05 s make one second, so the follower goes from 1 to 1 + 2 * 1 = 3. Its x of 5
    // comes from the track's position, as the follower has none authored.
    for (int i = 0; i < 20; ++i) {
        engine::Runtime::Get().Step(0.05f);
    }
    EXPECT_NEAR(follower->Position(), 3.0f, 1e-3f);
    EXPECT_NEAR(follower->GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(follower->GetTransform().Position().z, 3.0f, 1e-3f);

    // Authored callbacks reach the follower's operations.
    engine::ResponseList<> onStop;
    ASSERT_TRUE(onStop.AddCall(*follower, "Pause"));
    // The argument is stored with the call and passed on Invoke. The move takes effect without a
    // step, even though the follower is paused.
    ASSERT_TRUE(onStop.AddCall(*follower, "SetPosition", 10.0f));
    onStop.Invoke();
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_NEAR(follower->GetTransform().Position().z, 10.0f, 1e-3f);

    // A copy keeps its own track and place.
    GameObject* copy = engine::Instantiate(*level);
    auto* copied = copy->GetTransform().Find("Follower")->GetGameObject().GetComponent<SplineFollower>();
    // Compares pointers: the copied follower must refer to the Spline inside the copy, not to the
    // one in the original level.
    EXPECT_EQ(copied->GetSpline(),
              copy->GetTransform().Find("Track")->GetGameObject().GetComponent<Spline>());
    EXPECT_NEAR(copied->Length(), 12.0f, 1e-3f);
}

TEST_F(PathDataTest, AuthoredPointsThatAreNotNumbersWarnAndBecomeZero) {
    // The capture has to exist before SetPoints, which is where the warning is logged.
    engine::LogCapture log;
    GameObject* track = GameObject::Create("Track");
    auto* spline = track->AddComponent<Spline>();
    // With the bad z replaced by 0 the points lie at 0, 0 and 6, so the length is 6 and stays
    // finite.
    spline->SetPoints({{0, 0, 0}, {0, 0, std::nanf("")}, {0, 0, 6}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a number"));
    EXPECT_NEAR(spline->Length(), 6.0f, 1e-3f);
}

} // namespace
