#include "bench/common/AllocationCounter.h"
#include "bench/common/RunningLevel.h"
#include "bench/common/ShippedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/headless/ProveRun.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::LevelManagement::LevelSettings;

// A combat level early in the catalogue: soldiers shooting, soldier gates and waiting areas (its
// enemies' bullets are BM_EnemyLevelFrame's).
constexpr const char* CombatLevel = "Level3";
constexpr float FrameSeconds = 1.0f / 60.0f;
// 3 s in, the squad is among the first gates; 10 s more end well before the level does.
constexpr int WarmUpFrames = 180;
constexpr int PlayedFrames = 600;

std::vector<LevelSettings::TemplateRef> CatalogueLevels() {
    const LevelSettings* settings = LevelSettings::Current();
    return settings != nullptr ? settings->allLevelTemplates : std::vector<LevelSettings::TemplateRef>{};
}

// One frame of the combat level in full play: the first touch started the run a few seconds ago,
// the squad shoots at gates, enemy bullets and projectiles fly. Each repetition plays the same
// stretch of the run from a fresh start.
void BM_GameFrame(benchmark::State& state) {
    bench::MeasureRunningLevel(state, CombatLevel, WarmUpFrames);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(PlayedFrames)->Repetitions(5);

// The rest of the frame a level is loaded in, not measured: it frees the replaced level (the game
// frees destroyed objects at the end of each frame), so each load reuses memory as the game does
// instead of growing the heap by a level's worth, and the new level's start hooks run.
void FinishLoadFrame(benchmark::State& state, bench::AllocationReport& allocations) {
    state.PauseTiming();
    allocations.Pause();
    engine::Input::NewFrame(FrameSeconds);
    engine::Runtime::Get().Step(FrameSeconds);
    allocations.Resume();
    state.ResumeTiming();
}

// Replacing the current level by the next one of the catalogue, as playing through the game does:
// each iteration destroys the level and instantiates the next template in turn.
void BM_LoadEachLevel(benchmark::State& state) {
    if (!bench::StartShippedGameAfresh()) {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::vector<LevelSettings::TemplateRef> levels = CatalogueLevels();
    if (levels.empty()) {
        state.SkipWithError("the catalogue is empty");
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    size_t next = 0;
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            manager->LoadLevelTemplate(*levels[next], false);
            next = (next + 1) % levels.size();
            FinishLoadFrame(state, allocations);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    bench::FinishShippedGame();
}
BENCHMARK(BM_LoadEachLevel)->Unit(benchmark::kMicrosecond);

// Loading one catalogue level (replacing itself), after the whole catalogue has been loaded
// `catalogueRounds` times in this process (0: at once).
void MeasureLevelLoad(benchmark::State& state, const std::string& name, int catalogueRounds) {
    if (!bench::StartShippedGameAfresh()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::Template* level = engine::ResourceStore::Get().FindTemplate(name);
    if (level == nullptr) {
        state.SkipWithError("no such level");
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    engine::Runtime& runtime = engine::Runtime::Get();
    const std::vector<LevelSettings::TemplateRef> levels = CatalogueLevels();
    for (int round = 0; round < catalogueRounds; ++round) {
        for (const LevelSettings::TemplateRef& other : levels) {
            if (other) {
                manager->LoadLevelTemplate(*other, false);
                engine::Input::NewFrame(FrameSeconds);
                runtime.Step(FrameSeconds);
            }
        }
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            manager->LoadLevelTemplate(*level, false);
            FinishLoadFrame(state, allocations);
        }
    }
    bench::FinishShippedGame();
}

// Registered per level so each has its figure.
void BM_LoadLevel(benchmark::State& state, const std::string& name) {
    MeasureLevelLoad(state, name, 0);
}

// The same load after the whole catalogue has been played through a few times in this process, so
// that the slabs, the heap and the engine's tables hold what a long session leaves behind. Beside
// BM_LoadLevel it shows whether a level loaded late costs more than the same level loaded first.
void BM_LoadLevelLate(benchmark::State& state, const std::string& name) {
    MeasureLevelLoad(state, name, 3);
}

void RegisterLevelLoads() {
    if (!bench::StartShippedGameAfresh()) {
        return;
    }
    std::vector<std::string> names;
    for (const LevelSettings::TemplateRef& level : CatalogueLevels()) {
        if (level) {
            names.push_back(level->Name());
        }
    }
    bench::FinishShippedGame();
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_LoadLevel/" + name).c_str(), BM_LoadLevel, name)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_LoadLevelLate/" + name).c_str(), BM_LoadLevelLate, name)
            ->Unit(benchmark::kMicrosecond);
    }
}

// The whole prove run: every ordered level played by the bot from a fresh save. The goal is well
// under 5 s for 30 levels on one core, that is at least 500 times real time.
void BM_ProveAllLevels(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Game::Headless::ProveOptions options;
    options.contentDirectory = std::string(GORVANE_SOURCE_DIR) + "/content";
    double played = 0.0;
    size_t levels = 0;
    // The whole run's allocations: start-up, every level's load and every frame played.
    bench::AllocationReport allocations(state);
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

int main(int argc, char** argv) {
    RegisterLevelLoads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
