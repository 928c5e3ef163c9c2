/*
 * Checks the feedback that accompanies play: pooled effects, analytics events and haptics. Effects
 * are popped from PoolManager, placed, left to run for some frames and then expected back in their
 * slot, whether they finish by themselves or their level is replaced. Pool counts come from the
 * manager and from the game's JSON state dump, while events and pulses are read from the recording
 * doubles that stand in for the real services.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "framework/managers/PoolManager.h"
#include "game/GameStart.h"
#include "game/headless/GameStateDump.h"
#include "game/levels/LevelManager.h"
#include "game/visuals/BurstEffect.h"
#include "game/visuals/SparkEffect.h"
#include "tests/game/ShippedGameTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using PlimsettGame::Managers::PoolManager;

// The shipped game scene and content, headless, over the service doubles.
class FeedbackInPlayTest : public gametest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the game's managers without checking the start again.
        ASSERT_TRUE(gametest::StartShippedGame());
        Frames(2);
    }
    static nlohmann::json Dump() {
        // The dump is a snapshot, so it is built and parsed anew on each call. Text that is not
        // valid JSON throws and fails the test.
        return nlohmann::json::parse(Game::Headless::GameStateDump::Build({"PoolManager"}));
    }
};

TEST_F(FeedbackInPlayTest, EverySlotFiresItsEffectWhereItIsPlacedAndComesBack) {
    PoolManager* pool = PoolManager::Instance();
    ASSERT_EQ(pool->SlotCount(), 5);
    const engine::Vector3 place{1.0f, 1.0f, 20.0f};
    for (int slot = 0; slot < pool->SlotCount(); ++slot) {
        const int idle = pool->IdleCount(slot);
        ASSERT_GT(idle, 0) << slot;
        engine::GameObject* effect = pool->Pop(slot);
        ASSERT_NE(effect, nullptr) << slot;
        // Placed straight after Pop, before any frame runs, because the effect fires in the frames
        // that follow.
        effect->GetTransform().SetPosition(place);
        EXPECT_EQ(Dump()["pools"]["effects"][slot]["out"], 1) << slot;
        Frames(2);
        const auto* burst = effect->GetComponent<Game::Visuals::BurstEffect>();
        ASSERT_NE(burst, nullptr) << slot;
        EXPECT_GT(burst->ParticleCount(), 0) << slot;
        // Fired from where the caller put it, not from where the pool had parked it.
        if (effect->GetComponent<Game::Visuals::SparkEffect>() != nullptr) {
            const engine::Vector3 spark = effect->GetTransform().GetChild(0)->Position();
            EXPECT_LT((spark - place).Magnitude(), 1.0f) << slot;
        }
        // Nothing here hands the effect back; within these 60 frames it has to switch off and
        // return to its slot by itself.
        Frames(60);
        EXPECT_FALSE(effect->ActiveSelf()) << slot;
        EXPECT_EQ(pool->IdleCount(slot), idle) << slot;
    }
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["switches"]["sounds"], true);
    EXPECT_EQ(dump["switches"]["haptics"], true);
    EXPECT_EQ(dump["pools"]["effects"][0]["out"], 0);
}

TEST_F(FeedbackInPlayTest, EffectsPlacedInALevelComeHomeWhenItIsReplaced) {
    PoolManager* pool = PoolManager::Instance();
    const int idle = pool->IdleCount(2);
    engine::GameObject* effect = pool->Pop(2);
    ASSERT_NE(effect, nullptr);
    // As a child of the level the effect would be destroyed along with it, so the pool has to take
    // it back before the old level goes. The parent check at the end reads the effect after the
    // change.
    effect->GetTransform().SetParent(&LevelManager::Instance()->CurrentLevel()->GetTransform());
    LevelManager::Instance()->LoadNextLevel();
    Frames(2);
    EXPECT_EQ(pool->IdleCount(2), idle);
    EXPECT_EQ(pool->OutCount(2), 0);
    EXPECT_EQ(effect->GetTransform().Parent(), &pool->GetTransform());
}

TEST_F(FeedbackInPlayTest, LevelEventsReachAnalyticsWithTheNumberShownAndSuccessIsFelt) {
    LevelManager* levels = LevelManager::Instance();
    levels->LoadNextLevel();
    // Ten frames are about 0.17 s.
    Frames(10); // past the first tenth of a second, when no pulse is sent
    levels->SuccessCurrentLevel();
    Frames(2);
    const std::vector<engine::AnalyticsEvent>& events = doubles->analytics.Events();
    // Level 1 started during SetUp, level 2 started through LoadNextLevel, and level 2 was
    // completed. Moving on without a success adds no completion for level 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, engine::AnalyticsEventType::LevelStarted);
    EXPECT_EQ(events[0].level, 1);
    EXPECT_EQ(events[1].type, engine::AnalyticsEventType::LevelStarted);
    EXPECT_EQ(events[1].level, 2);
    EXPECT_EQ(events[2].type, engine::AnalyticsEventType::LevelCompleted);
    EXPECT_EQ(events[2].level, 2);
    EXPECT_EQ(doubles->haptics.Counters().Requested(engine::HapticPattern::Success), 1);
}

} // namespace
