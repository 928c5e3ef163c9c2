#include "bench/common/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/GameStart.h"
#include "game/headless/ProveRun.h"
#include "game/levels/LevelManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Game::Scripts::LevelManagement::LevelManager;

bool StartShippedGame() {
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    engine::Services::InstallTestDoubles();
    if (!Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content")) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    return LevelManager::Instance()->CurrentLevel() != nullptr;
}

void Finish() {
    engine::Services::Reset();
    engine::Runtime::Reset();
}

// One frame of the game scene with a level running.
void BM_GameFrame(benchmark::State& state) {
    if (!StartShippedGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    LevelManager::Instance()->CurrentLevel()->OnFirstTouch();
    engine::Runtime& runtime = engine::Runtime::Get();
    for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0f / 60.0f);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            engine::Input::NewFrame(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);
        }
    }
    Finish();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// Replacing the current level by the next one, as the success panel's button does.
void BM_LoadLevel(benchmark::State& state) {
    if (!StartShippedGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            manager->LoadLevel(manager->CurrentLevelIdx());
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }
    Finish();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

// The whole prove run: every ordered level played by the bot from a fresh save. The goal is well
// under 5 s for 30 levels on one core, that is at least 500 times real time.
void BM_ProveAllLevels(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Game::Headless::ProveOptions options;
    options.contentDirectory = std::string(GORVANE_SOURCE_DIR) + "/content";
    double played = 0.0;
    size_t levels = 0;
    for (auto _ : state) {
        std::vector<Game::Headless::ProvedLevel> proved;
        std::string error;
        if (!Game::Headless::ProveRun().Run(options, proved, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        levels = proved.size();
        played = 0.0;
        for (const Game::Headless::ProvedLevel& level : proved) {
            played += level.seconds;
        }
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["played_s"] = played;
    // Game seconds played per wall second.
    state.counters["x_real_time"] =
        benchmark::Counter(played * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProveAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
