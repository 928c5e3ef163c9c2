/*
 * Plays the example state machine through key presses and judges it by its log lines and current
 * state. Each frame feeds at most one key and steps the engine by a fixed time, so state durations
 * can be counted in whole frames. Expected lines are read from a log capture that lives as long as
 * the fixture, and tests clear it when only later lines matter.
 */
#include "framework/statemachine/example/BobScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "framework/statemachine/StateMachineTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::LogLevel;
using PlimsettGame::FiniteStateMachineSystem::Example::BobScript;
using PlimsettGame::FiniteStateMachineSystem::Example::BobStates;

// A quarter second is exact in binary floating point, so four frames add up to exactly one second.
constexpr float FrameTime = 0.25f;

class BobScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Input::Reset();
        bob = engine::GameObject::Create("Bob")->AddComponent<BobScript>();
    }
    void TearDown() override {
        Input::Reset();
        engine::Runtime::Reset();
    }

    // One frame with `key` pressed in it (None: no key).
    void Frame(KeyCode key = KeyCode::None) {
        Input::NewFrame(FrameTime);
        Input::FeedKey(key, true);
        engine::Runtime::Get().Step(FrameTime);
        // Released after the step, so the same key in the next frame counts as a new press.
        Input::FeedKey(key, false);
    }

    // Bob's own lines, in order.
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            // Filtering on level and source leaves out refusals, which are errors, and lines
            // logged by other objects.
            if (line.level == LogLevel::Info && line.source == bob->TypeName()) {
                lines.push_back(line.message);
            }
        }
        return lines;
    }

    // Searches everything captured since the last Clear, so an earlier refusal of the same
    // transition would match too.
    bool Refused(const std::string& from, const std::string& to) const {
        return log.Contains(LogLevel::Error, std::string(bob->TypeName()) + " requests transition: " + from +
                                                 " -> " + to + " is not a defined transition.");
    }

    // Built with the fixture, before SetUp runs, so it also catches the line Bob logs when he is
    // created.
    engine::LogCapture log;
    BobScript* bob = nullptr;
};

TEST_F(BobScriptTest, StartsBobAtCreation) {
    EXPECT_EQ(Said(), std::vector<std::string>{"Starting Bob"});
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
}

TEST_F(BobScriptTest, RunningFromStartIsNotAllowed) {
    Frame(KeyCode::R);
    EXPECT_TRUE(Refused("Start", "Run"));
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
}

TEST_F(BobScriptTest, WalkingLogsEveryFrameAndEveryPhysicsStep) {
    Frame(KeyCode::W);
    EXPECT_EQ(Said().back(), "Setting walk");
    log.Clear();
    Frame();
    const std::vector<std::string> said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "I am walking");
    // Adding a half before the cast rounds to the nearest whole step, so a quotient of 4.99 counts
    // as 5 and not 4.
    EXPECT_EQ(std::count(said.begin(), said.end(), "Physics calculations also"),
              static_cast<long>(FrameTime / engine::Time::FixedDeltaTime() + 0.5f));
}

TEST_F(BobScriptTest, AnAttackLastsASecondAndReturnsToWalking) {
    Frame(KeyCode::W);
    Frame(KeyCode::A);
    EXPECT_EQ(bob->CurrentState(), BobStates::Attack);
    log.Clear();
    // Four frames of 0.25 s make up the one-second attack. The fourth still logs the attack and
    // then changes back to walking within the same frame.
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    std::vector<std::string> said = Said();
    // The number of physics lines depends on the fixed time step, so they are dropped before the
    // exact comparison.
    said.erase(std::remove(said.begin(), said.end(), "Physics calculations also"), said.end());
    EXPECT_EQ(said, (std::vector<std::string>{"I am attacking", "I am attacking", "I am attacking",
                                              "I am attacking", "Setting walk"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Walk);
}

TEST_F(BobScriptTest, AnAttackFromRunningReturnsToRunning) {
    Frame(KeyCode::W);
    Frame(KeyCode::R);
    Frame(KeyCode::A);
    // The state to go back to is kept in this field, which is why this attack ends in Run and the
    // one before in Walk.
    EXPECT_EQ(bob->previousState, BobStates::Run);
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_EQ(bob->CurrentState(), BobStates::Run);
}

TEST_F(BobScriptTest, PauseIsEnteredOnceAndLeftOnlyByMoving) {
    Frame(KeyCode::W);
    Frame(KeyCode::P);
    EXPECT_EQ(bob->CurrentState(), BobStates::Pause);
    log.Clear();
    // A second P while paused must be ignored quietly: the state stays and no refused transition
    // is logged.
    Frame(KeyCode::P);
    EXPECT_EQ(bob->CurrentState(), BobStates::Pause);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
    Frame(KeyCode::D);
    EXPECT_TRUE(Refused("Pause", "Die"));
    EXPECT_EQ(bob->CurrentState(), BobStates::Pause);
    Frame(KeyCode::R);
    EXPECT_EQ(bob->CurrentState(), BobStates::Run);
}

TEST_F(BobScriptTest, ADeadBobStartsAgainOnS) {
    Frame(KeyCode::W);
    Frame(KeyCode::D);
    EXPECT_EQ(Said().back(), "I am so dead right now");
    // Walking is legal from Start but not from Die, so a dead Bob has to go through Start first.
    Frame(KeyCode::W);
    EXPECT_TRUE(Refused("Die", "Walk"));
    log.Clear();
    Frame(KeyCode::S);
    EXPECT_EQ(Said(), (std::vector<std::string>{"I am back from the dead", "Starting Bob"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
}

TEST_F(BobScriptTest, IsRegisteredWithItsFields) {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    // The fixture doesn't register the types, so the test does it before looking one up by name.
    PlimsettGame::FiniteStateMachineSystem::RegisterStateMachineTypes(types);
    const engine::TypeInfo* type = types.Find("BobScript");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("timer"), nullptr);
    EXPECT_NE(type->FindField("previousState"), nullptr);
}

} // namespace
