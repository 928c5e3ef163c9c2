#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "tests/game/StartedGame.h"

#include <gtest/gtest.h>

#include <optional>

namespace gametest {

// A clean runtime over the service doubles, for tests that start the shipped game (through
// StartShippedGame) and drive it frame by frame. Each test leaves the runtime, the input, the
// services, the time scale and the console as it found them, so the next one starts afresh.
class ShippedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
        doubles.emplace(engine::Services::InstallTestDoubles());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input::NewFrame(1.0f / 60.0f);
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }
    // Whole frames of 1/60 s until at least `seconds` have passed.
    static void Seconds(float seconds) {
        for (float left = seconds; left > 1e-4f; left -= 1.0f / 60.0f) {
            engine::Input::NewFrame(1.0f / 60.0f);
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }

    std::optional<engine::TestServiceDoubles> doubles;
};

} // namespace gametest
