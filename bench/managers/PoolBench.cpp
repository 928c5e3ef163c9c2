/*
 * Measures a frame of heavy pool traffic with the game's real effect templates. Set-up loads the
 * content, fills one effect pool per template and a separate pool of shots, then plays 120 frames
 * so that the measured ones run on warmed-up pools. Shots go out and back within a frame by
 * explicit calls, while effects are popped and left to return on their own timer.
 */
#include "bench/common/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "framework/managers/ObjectPool.h"
#include "framework/managers/PoolManager.h"
#include "game/GameStart.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using PlimsettGame::Managers::ObjectPool;
using PlimsettGame::Managers::PoolManager;

constexpr float Frame = 1.0f / 60.0f;
constexpr int EffectsPerFrame = 200;
constexpr int ObjectsPerFrame = 300;
const char* const EffectTemplates[] = {"GateHitEffect", "CollectibleHitEffect", "EnemyHitEffect",
                                       "BlockHitEffect", "LandingEffect"};

// Stands in for a projectile or a block: a pooled component with a little state.
class PooledShot final : public engine::Component {
public:
    int damage = 1;
    static void Declare(engine::TypeBuilder<PooledShot>& type) { type.Field("damage", &PooledShot::damage); }
};

// One frame of heavy combat: 200 hit effects of the shipped templates leave the effect pool
// (and come back by themselves a frame later) while 300 pooled objects are taken, placed and
// returned, then the frame runs (particles, sparks, delayed returns).
void BM_PooledEffectsAndObjectsFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Game::RegisterAllTypes();
    engine::TypeRegistry::Get().AddComponent<PooledShot>();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    // Types are registered above because the templates refer to them by name. LoadAll runs only if
    // Open succeeds, and a single load error is enough to skip the benchmark.
    if (!store.Open(std::string(GORVANE_SOURCE_DIR) + "/content") || !store.LoadAll().empty()) {
        state.SkipWithError("the content did not load");
        return;
    }
    store.AddText("PooledShot", R"({ "type": "Template", "root": { "name": "PooledShot",
        "components": [ { "type": "PooledShot" } ] } })");

    // Created inactive and switched on once poolItems is complete, so the manager does not become
    // active with an empty list.
    engine::GameObject* holder = engine::GameObject::Create("PoolManager", nullptr, false);
    auto* effects = holder->AddComponent<PoolManager>();
    for (const char* name : EffectTemplates) {
        PlimsettGame::Managers::PoolItem& item = effects->poolItems.emplace_back();
        item.name = name;
        item.templateObject = store.FindTemplate(name);
        // Each template is popped 200 / 5 = 40 times a frame, and an effect living 1.5 frames
        // overlaps the next frame's pops. Two frames' worth is 80, and 8 spare make 88.
        item.amount = 2 * EffectsPerFrame / 5 + 8;
        item.destroyDuration = 1.5f * Frame; // back during the next frame
    }
    holder->SetActive(true);
    engine::Transform& home = engine::GameObject::Create("ShotPool")->GetTransform();
    const engine::Template* shotTemplate = store.FindTemplate("PooledShot");
    ObjectPool<PooledShot> shots;
    shots.Fill(shotTemplate, ObjectsPerFrame, home, "Bench");
    std::vector<PooledShot*> taken;
    // Reserved up front, and clear() keeps the capacity, so this list never allocates inside the
    // measured loop.
    taken.reserve(ObjectsPerFrame);

    engine::Runtime& runtime = engine::Runtime::Get();
    int frame = 0;
    const auto oneFrame = [&] {
        for (int i = 0; i < EffectsPerFrame; ++i) {
            if (engine::GameObject* effect = effects->Pop(i % 5)) {
                // Spreads the effects over a grid 20 wide: i = 45 lands at x = -5, z = 2.
                effect->GetTransform().SetPosition(
                    {static_cast<float>(i % 20) - 10.0f, 1.0f, static_cast<float>(i / 20)});
            }
        }
        for (int i = 0; i < ObjectsPerFrame; ++i) {
            PooledShot* shot = shots.Take(shotTemplate, home, "Bench");
            shot->GetTransform().SetPosition({0.0f, 1.0f, static_cast<float>(i + frame % 7)});
            taken.push_back(shot);
        }
        // Returned only after all 300 are out, so the pool is drained to its full depth; returning
        // each one at once could hand out the same shot again and again.
        for (PooledShot* shot : taken) {
            shots.Return(*shot, home, true);
        }
        taken.clear();
        runtime.Step(Frame);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) {
        oneFrame(); // every pool, list and particle buffer reaches its working size
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            oneFrame();
        }
    }
    // Totals the effects still out after the last frame. Those popped in it have lived one frame
    // of their 1.5, so about 200 are expected; a much higher figure means effects are not coming
    // back.
    state.counters["effects_out"] = 0;
    for (int slot = 0; slot < effects->SlotCount(); ++slot) {
        state.counters["effects_out"] = state.counters["effects_out"] + effects->OutCount(slot);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_PooledEffectsAndObjectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
