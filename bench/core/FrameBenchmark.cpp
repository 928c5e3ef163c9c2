/*
 * Times whole runtime steps over 10,000 objects with one component each, of which the first
 * `updated` move their transform every frame; building them and two first steps stay outside the
 * measured loop.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Component {};

class Spinner : public engine::Component {
public:
    void Update() override {
        // The angle grows every frame, so each update writes a position that differs from the last
        // one.
        angle += 1.0f;
        GetTransform().SetLocalPosition({angle, 0.0f, 0.0f});
    }
    float angle = 0.0f;
};

// One frame over 10,000 components of which 1,000 have an update hook.
void BM_FrameWithUpdatedComponents(benchmark::State& state) {
    engine::Runtime::Reset();
    const int total = 10000;
    const int updated = static_cast<int>(state.range(0));
    for (int i = 0; i < total; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Object");
        if (i < updated) {
            object->AddComponent<Spinner>();
        } else {
            object->AddComponent<Idle>();
        }
    }
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            runtime.Step(1.0f / 60.0f);
        }
    }
    // Spreads the whole step's time over the updated components alone: 50 us with 1,000 of them
    // reads as 50 ns, the idle ones' share included.
    state.counters["ns/updated"] =
        benchmark::Counter(static_cast<double>(updated),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithUpdatedComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
