/*
 * Measures the tween system under four loads: many long tweens on floats, many on transforms, a
 * steady flow of tweens that start and finish, and kills by target amid a crowd. Each benchmark
 * resets the runtime, builds its load, steps at least one frame untimed, and only then measures.
 * The callbacks hold pointers or references to local variables, so no frame may be stepped with
 * those tweens alive after the function returns; the closing reset comes before the locals go.
 */
#include "bench/common/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int ConcurrentTweens = 10000;
constexpr float Frame = 1.0f / 60.0f;

// Reports the time of one tween's update from the time of a frame holding `tweens` of them.
void ReportPerTween(benchmark::State& state, int tweens) {
    // An inverted rate is elapsed time divided by the count. With 10,000 tweens, 50 iterations
    // make 500,000 updates, so one second of running reads as 2 microseconds per update.
    state.counters["tween_updates"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 float tweens running at once: one frame per iteration.
void BM_UpdateConcurrentFloatTweens(benchmark::State& state) {
    engine::Runtime::Reset();
    // Sized once and never grown: each tween keeps a raw pointer to its element, and a
    // reallocation would leave those pointers dangling.
    std::vector<float> values(ConcurrentTweens, 0.0f);
    for (float& value : values) {
        float* v = &value;
        // At 1/60 second a frame, a duration of a million seconds takes 60 million frames, so no
        // tween finishes during the measurement and the load stays constant.
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f)
            .SetEase(engine::Ease::InOutSine);
    }
    engine::Runtime::Get().Step(Frame);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            engine::Runtime::Get().Step(Frame);
            benchmark::DoNotOptimize(values.data());
        }
    }
    ReportPerTween(state, ConcurrentTweens);
    engine::Runtime::Reset();
}
BENCHMARK(BM_UpdateConcurrentFloatTweens)->Unit(benchmark::kMicrosecond);

// 10,000 transforms moving at once, each with an update callback.
void BM_UpdateConcurrentTransformMoves(benchmark::State& state) {
    engine::Runtime::Reset();
    int updates = 0;
    for (int i = 0; i < ConcurrentTweens; ++i) {
        engine::Transform& transform = engine::GameObject::Create("Mover")->GetTransform();
        engine::Tweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, 1e6f).OnUpdate([&updates] { ++updates; });
    }
    engine::Runtime::Get().Step(Frame);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            engine::Runtime::Get().Step(Frame);
        }
    }
    // Uses the total that the callbacks build up, so the compiler must treat it as needed.
    benchmark::DoNotOptimize(updates);
    ReportPerTween(state, ConcurrentTweens);
    engine::Runtime::Reset();
}
BENCHMARK(BM_UpdateConcurrentTransformMoves)->Unit(benchmark::kMicrosecond);

// Steady play: every frame 100 tweens, 20 sequences of three members and 20 delayed calls start and
// as many finish, all with callbacks. Once the pool is warm this allocates nothing.
void BM_StartAndFinishInSteadyPlay(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Transform& transform = engine::GameObject::Create("Target")->GetTransform();
    float value = 0.0f;
    int completions = 0;
    // The warm-up and the measured loop share this lambda, so the pool is warmed by exactly the
    // load that is measured later.
    auto frame = [&] {
        for (int i = 0; i < 100; ++i) {
            float* v = &value;
            int* done = &completions;
            // With a duration of zero the tween can finish in the step at the end of this same
            // frame, so tweens do not pile up from frame to frame.
            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.0f)
                .OnUpdate([v, done] { *done += *v > 2.0f ? 1 : 0; })
                .OnComplete([done, v, i] { *done += i + (*v > 0.0f ? 1 : 0); });
        }
        for (int i = 0; i < 20; ++i) {
            // The three moves are inserted at time 0 and run side by side; the callback is
            // appended after them.
            engine::Tweens::CreateSequence()
                .Insert(0.0f, engine::Tweens::LocalMoveX(transform, 1.0f, 0.0f))
                .Insert(0.0f, engine::Tweens::LocalMoveY(transform, 1.0f, 0.0f))
                .Insert(0.0f,
                        engine::Tweens::LocalRotate(transform, engine::Vector3{0.0f, 359.0f, 0.0f}, 0.0f))
                .AppendCallback([&completions] { ++completions; })
                .OnComplete([&completions] { ++completions; });
            engine::Tweens::DelayedCall(0.0f, [&completions] { ++completions; }).SetTarget(transform);
        }
        engine::Runtime::Get().Step(Frame);
    };
    for (int i = 0; i < 10; ++i) {
        frame(); // warm the pool and the lists
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            frame();
        }
    }
    benchmark::DoNotOptimize(completions);
    // 100 tweens + 20 x (sequence, three members, callback) + 20 delayed calls per frame.
    state.counters["start_to_finish"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 220,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_StartAndFinishInSteadyPlay)->Unit(benchmark::kMicrosecond);

// Killing one object's tweens among 10,000 running ones (a projectile hit).
void BM_KillByTargetAmongConcurrentTweens(benchmark::State& state) {
    engine::Runtime::Reset();
    // Each iteration uses up one slot until the next frame, and a frame comes every 256
    // iterations. The 512 spare slots are twice what can be waiting, so the pool need not grow.
    engine::TweenSystem::Get().Reserve(ConcurrentTweens + 512);
    std::vector<float> values(ConcurrentTweens, 0.0f);
    for (float& value : values) {
        float* v = &value;
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f);
    }
    engine::Transform& projectile = engine::GameObject::Create("Projectile")->GetTransform();
    engine::Runtime::Get().Step(Frame);
    {
        bench::AllocationReport allocations(state);
        int sinceFrame = 0;
        for (auto _ : state) {
            // Gives the kill exactly one tween to find, since the 10,000 others are started
            // without this target. The time measured therefore covers starting a tween as well as
            // killing it.
            engine::Tweens::LocalMoveZ(projectile, 10.0f, 1.0f);
            benchmark::DoNotOptimize(engine::Tweens::Kill(projectile));
            // Killed slots return to the pool at the next frame.
            if (++sinceFrame == 256) {
                // The step updates all the running tweens and would swamp the cost of a kill, so
                // it is kept off the clock. It still happens within the scope of the allocation
                // report.
                state.PauseTiming();
                engine::Runtime::Get().Step(Frame);
                state.ResumeTiming();
                sinceFrame = 0;
            }
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_KillByTargetAmongConcurrentTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
