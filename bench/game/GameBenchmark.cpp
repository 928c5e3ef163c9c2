#include "bench/common/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"

#include <benchmark/benchmark.h>

#include <string>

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

} // namespace

BENCHMARK_MAIN();
