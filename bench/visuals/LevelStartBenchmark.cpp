#include "bench/common/AllocationCounter.h"
#include "bench/common/ShippedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::LevelManagement::LevelSettings;

constexpr float FrameSeconds = 1.0f / 60.0f;

void Frame() {
    engine::Input::NewFrame(FrameSeconds);
    engine::Runtime::Get().Step(FrameSeconds);
}

// The frame a loaded level comes to life in, measured alone (the load before it is not): its start
// hooks draw the road along the track, place the collectible blocks from their pools and make the
// squad, and the level it replaced is freed. `replay` plays one level again and again, as a retry
// after a fail does; otherwise each catalogue level follows the one before.
void LevelFirstFrame(benchmark::State& state, bool replay) {
    if (!bench::StartShippedGameAfresh()) {
        state.SkipWithError("the game did not start");
        return;
    }
    const LevelSettings* settings = LevelSettings::Current();
    std::vector<LevelSettings::TemplateRef> levels;
    if (settings != nullptr) {
        levels = settings->allLevelTemplates;
    }
    if (levels.empty() || !levels.front()) {
        state.SkipWithError("the catalogue is empty");
        bench::FinishShippedGame();
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    size_t next = replay ? 2 % levels.size() : 0;
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            state.PauseTiming();
            allocations.Pause();
            manager->LoadLevelTemplate(*levels[next], false);
            allocations.Resume();
            state.ResumeTiming();
            Frame();
            if (!replay) {
                next = (next + 1) % levels.size();
            }
        }
    }
    bench::FinishShippedGame();
}

void BM_LevelFirstFrameEachLevel(benchmark::State& state) {
    LevelFirstFrame(state, false);
}
BENCHMARK(BM_LevelFirstFrameEachLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelFirstFrameReplay(benchmark::State& state) {
    LevelFirstFrame(state, true);
}
BENCHMARK(BM_LevelFirstFrameReplay)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
