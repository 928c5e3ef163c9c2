#include "bench/common/RunningLevel.h"

#include <benchmark/benchmark.h>

namespace {

// The level with the most enemies shooting back: two pairs of them, met about 5 and 15 s into
// the run, firing from its start.
constexpr const char* EnemyLevel = "Level18";
// 3 s in, every enemy has fired and its first bullets have landed.
constexpr int WarmUpFrames = 180;
// 20 s of the run: the squad meets both pairs, shoots them down and loses soldiers to them.
constexpr int PlayedFrames = 1200;

// One frame of a level whose enemies shoot at the squad while it runs and shoots at them: enemy
// bullets fired, flying, hitting soldiers and landing, hit effects and rewards on the enemies.
void BM_EnemyLevelFrame(benchmark::State& state) {
    bench::MeasureRunningLevel(state, EnemyLevel, WarmUpFrames);
}
BENCHMARK(BM_EnemyLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(PlayedFrames)->Repetitions(3);

} // namespace
