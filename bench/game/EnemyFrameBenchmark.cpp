#include "bench/common/AllocationCounter.h"
#include "bench/common/ShippedGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "game/levels/LevelManager.h"

#include <benchmark/benchmark.h>

namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

// The level with the most enemies shooting back: two pairs of them, met about 5 and 15 s into
// the run, firing from its start.
constexpr const char* EnemyLevel = "Level18";
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int StartScreenFrames = 30;
// 3 s in, every enemy has fired and its first bullets have landed.
constexpr int WarmUpFrames = 180;
// 20 s of the run: the squad meets both pairs, shoots them down and loses soldiers to them.
constexpr int PlayedFrames = 1200;

void Frame() {
    engine::Input::NewFrame(FrameSeconds);
    engine::Runtime::Get().Step(FrameSeconds);
}

// One frame of a level whose enemies shoot at the squad while it runs and shoots at them: enemy
// bullets fired, flying, hitting soldiers and landing, hit effects and rewards on the enemies.
void BM_EnemyLevelFrame(benchmark::State& state) {
    if (!bench::StartShippedGameAfresh()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::Template* level = engine::ResourceStore::Get().FindTemplate(EnemyLevel);
    if (level == nullptr) {
        state.SkipWithError("the enemy level is missing");
        bench::FinishShippedGame();
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    manager->LoadLevelTemplate(*level, false);
    for (int i = 0; i < StartScreenFrames; ++i) {
        Frame();
    }
    // The first touch starts the run; the finger stays down in the middle, so the squad runs
    // straight through the enemies' line of fire.
    for (int i = 0; i < WarmUpFrames; ++i) {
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
        state.SkipWithError("the enemy level's run did not start");
        bench::FinishShippedGame();
        return;
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            Frame();
        }
    }
    if (manager->CurrentLevel() != running || running->state != Level::State::Started) {
        state.SkipWithError("the enemy level's run ended while measured");
    }
    bench::FinishShippedGame();
}
BENCHMARK(BM_EnemyLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(PlayedFrames)->Repetitions(3);

} // namespace
