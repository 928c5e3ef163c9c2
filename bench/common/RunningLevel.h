#pragma once

#include "bench/common/AllocationCounter.h"
#include "bench/common/ShippedGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "game/levels/LevelManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// One frame of a shipped level's run per iteration, with its allocations: the level is loaded
// afresh, its start screen shown for half a second, then the first touch starts the run as a
// player gives it (fed after the frame's input reset, in the middle of the screen, the finger
// staying down so the squad runs straight) and `warmUpFrames` of the run pass before measuring.
// Skips with an error when the level is missing, its run does not start or it ends while measured.
inline void MeasureRunningLevel(benchmark::State& state, const char* levelName, int warmUpFrames) {
    using Game::Scripts::LevelManagement::Level;
    using Game::Scripts::LevelManagement::LevelManager;
    constexpr float FrameSeconds = 1.0f / 60.0f;
    constexpr int StartScreenFrames = 30;
    const auto frame = [] {
        engine::Input::NewFrame(FrameSeconds);
        engine::Runtime::Get().Step(FrameSeconds);
    };
    const auto fail = [&](const std::string& why) {
        state.SkipWithError((std::string(levelName) + why).c_str());
        FinishShippedGame();
    };
    if (!StartShippedGameAfresh()) {
        fail(": the game did not start");
        return;
    }
    engine::Template* level = engine::ResourceStore::Get().FindTemplate(levelName);
    if (level == nullptr) {
        fail(" is missing");
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    manager->LoadLevelTemplate(*level, false);
    for (int i = 0; i < StartScreenFrames; ++i) {
        frame();
    }
    for (int i = 0; i < warmUpFrames; ++i) {
        engine::Input::NewFrame(FrameSeconds);
        if (i == 0) {
            engine::Input::FeedMousePosition({static_cast<float>(engine::Screen::Width()) * 0.5f,
                                              static_cast<float>(engine::Screen::Height()) * 0.35f});
            engine::Input::FeedMouseButton(0, true);
        }
        engine::Runtime::Get().Step(FrameSeconds);
    }
    Level* running = manager->CurrentLevel();
    if (running == nullptr || running->state != Level::State::Started) {
        fail(": the run did not start");
        return;
    }
    {
        AllocationReport allocations(state);
        for (auto _ : state) {
            frame();
        }
    }
    // Every measured frame was one of the run, not of a success or fail panel.
    if (manager->CurrentLevel() != running || running->state != Level::State::Started) {
        fail(": the run ended while measured");
        return;
    }
    FinishShippedGame();
}

} // namespace bench
