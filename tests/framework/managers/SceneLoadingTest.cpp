/*
 * Steps the engine through asynchronous scene loads and records what the load callback receives,
 * then checks pausing and resuming of the time scale. A load request goes in by build index, the
 * scene's preparation callback is polled as frames pass, and its progress comes back through the
 * reports. Both a good load and a failed one must end in a report marked done, and the scene name
 * tells them apart.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/managers/GameManager.h"
#include "framework/managers/LoadAsyncManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using PlimsettGame::Managers::GameManager;
using PlimsettGame::Managers::LoadAsyncManager;

// One callback call, copied. The scene is kept by name, so a report doesn't depend on the scene
// object staying alive; the name is empty when no scene was passed.
struct Report {
    float progress;
    bool isDone;
    std::string scene;
};

// A build of two scenes; the second prepares in four steps, as content loading would.
class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::SceneManager::RegisterScene("Splash", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(
            "Game", [](engine::Scene&) { engine::GameObject::Create("InGame"); },
            [this] {
                ++steps;
                // Progress runs 0.25, 0.5, 0.75, 1.0 and the scene is ready from the fourth call
                // on. The failure text is read at call time, so a test can set it after SetUp.
                return engine::ScenePreparation{static_cast<float>(steps) / 4.0f, steps >= 4, failWith};
            });
        engine::SceneManager::SetBuildScenes({"Splash", "Game"});
        engine::SceneManager::LoadScene("Splash");
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The index counts in the build list set above: 0 is Splash, 1 is Game.
    void Load(int index) {
        LoadAsyncManager::Instance()->LoadSceneAsync(
            index, [this](float progress, bool isDone, const engine::Scene* scene) {
                reports.push_back({progress, isDone, scene != nullptr ? scene->Name() : std::string()});
            });
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }

    int steps = 0;
    std::string failWith;
    std::vector<Report> reports;
};

TEST_F(SceneLoadingTest, ProgressFollowsThePreparationThenTheSceneArrivesOnce) {
    Load(1);
    // More frames than the four steps need, so a repeated preparation step or a second done report
    // would show up.
    Frames(10);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(steps, 4) << "one preparation step a frame, none after it is ready";
    const Report& last = reports.back();
    EXPECT_TRUE(last.isDone);
    EXPECT_FLOAT_EQ(last.progress, 1.0f);
    EXPECT_EQ(last.scene, "Game");
    EXPECT_NE(engine::GameObject::Find("InGame"), nullptr);
    int done = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        done += reports[i].isDone ? 1 : 0;
        if (i > 0) {
            EXPECT_GE(reports[i].progress, reports[i - 1].progress);
        }
    }
    EXPECT_EQ(done, 1);
    // Progress in between shows the steps, not a jump from nothing to everything.
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const Report& r) {
        return !r.isDone && r.progress > 0.2f && r.progress < 0.9f;
    }));
    EXPECT_TRUE(LoadAsyncManager::Instance()->IsDone());
}

TEST_F(SceneLoadingTest, ABadSceneIsReportedDoneWithoutASceneInsteadOfWaitingForever) {
    engine::LogCapture log;
    struct Case {
        int index;
        std::string failure;
    };
    // The first case asks for an index outside the two-scene build; the second names a real scene
    // whose preparation reports a failure.
    for (const Case& bad : {Case{7, ""}, Case{1, "the content has 2 errors (see the log)"}}) {
        // Cleared for each case, so the last report can't be a leftover from the case before.
        reports.clear();
        failWith = bad.failure;
        Load(bad.index);
        Frames(8);
        ASSERT_FALSE(reports.empty()) << bad.index;
        EXPECT_TRUE(reports.back().isDone);
        EXPECT_TRUE(reports.back().scene.empty());
        EXPECT_FALSE(LoadAsyncManager::Instance()->LoadError().empty());
        EXPECT_EQ(engine::GameObject::Find("InGame"), nullptr);
    }
    EXPECT_GE(log.CountAt(engine::LogLevel::Error), 2);
}

TEST(GameManagerTest, ResumingRestoresTheRealTimeScaleEvenWhenThePauseCameFirst) {
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(0.5f);
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The pause has to remember the scale of 0.5 by itself here, since no frame has run yet.
    // Resuming must bring back 0.5, not a default of 1.
    manager->PauseGame(); // before its start hook ran
    EXPECT_TRUE(manager->IsPaused());
    engine::Runtime::Get().Step(1.0f / 60.0f);
    manager->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(manager->IsPaused());
    engine::Runtime::Reset();
}

} // namespace
