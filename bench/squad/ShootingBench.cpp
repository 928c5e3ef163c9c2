/*
 * Times whole engine frames while fifty soldiers fire, and reports how many projectiles are flying
 * once the loop ends. The real game is started from its content directory, then soldiers are
 * fetched from the database, tuned, and added to the team before their level-start hook runs. A
 * long untimed run follows, so the loop sees steady shooting and not the ramp-up. The runtime and
 * the services are global state, which is why both are reset after the measurement.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/ThrowObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Game::Scripts::Gorvane::SoldierDatabase;
using Game::Scripts::Gorvane::Soldiers::Soldier;
using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::LevelManagement::LevelManager;

int ProjectilesInFlight() {
    std::vector<ThrowObject*> all;
    engine::Runtime::Get().FindObjectsOfType<ThrowObject>(all);
    int flying = 0;
    // The search is by type alone, so each projectile found is asked whether it is flying before
    // it counts.
    for (const ThrowObject* projectile : all) {
        flying += projectile->IsFlying() ? 1 : 0;
    }
    return flying;
}

// A frame of the shipped game with 50 soldiers of the gun level shooting at the top rate and
// range, about 400 projectiles in flight with their trails.
void BM_FiftySoldiersShooting(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    // The doubles go in before the game starts, and the returned handle is kept because the loop
    // clears the haptics record through it.
    engine::TestServiceDoubles doubles = engine::Services::InstallTestDoubles();
    if (!Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content")) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Step(1.0f / 60.0f);
    const auto* table = engine::ResourceStore::Get().Find<SoldierDatabase>("SoldierDatabase");
    std::vector<Soldier*> soldiers;
    for (int i = 0; i < 50; ++i) {
        Soldier* soldier = table->GetSoldierInstance(3);
        // Places rows of ten centred on x = 0. Soldier 23 gets x = 3 - 4.5 = -1.5 and, by integer
        // division, z = 2.
        soldier->GetTransform().SetPosition(
            {static_cast<float>(i % 10) - 4.5f, 0.0f, static_cast<float>(i / 10)});
        soldier->shootMechanism->UpdateRate(10.0f);
        soldier->shootMechanism->UpdateRange(100.0f);
        soldier->JoinTheTeam();
        soldiers.push_back(soldier);
    }
    runtime.Step(1.0f / 60.0f); // they come to life idle
    for (Soldier* soldier : soldiers) {
        soldier->OnLevelStart();
    }
    // The pools grow to what the volley needs before the measurement starts.
    for (int i = 0; i < 300; ++i) {
        runtime.Step(1.0f / 60.0f);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            engine::Input::NewFrame(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);
            // The test double remembers every pulse; a device would not.
            doubles.haptics.Clear();
        }
    }
    // Counted before the reset below, while the projectiles still exist, and after the report's
    // scope has closed, so the search's vector is not part of the measurement.
    state.counters["inFlight"] = static_cast<double>(ProjectilesInFlight());
    engine::Services::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_FiftySoldiersShooting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
