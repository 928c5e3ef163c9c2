/*
 * Measures one engine frame of 1,000 small state machines that cycle from red to green to amber
 * and back. The update handler of each state passes its successor to a shared tick, which counts
 * frames and asks for the change on every fourth one. Starting the counters at different values
 * spreads the changes evenly over the frames.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/statemachine/FiniteStateMachine.h"

#include <benchmark/benchmark.h>

namespace {

using PlimsettGame::FiniteStateMachineSystem::FiniteStateMachine;

enum class Light { Red = 0, Green = 1, Amber = 2 };
inline void DeclareEnum(engine::EnumBuilder<Light>& e) {
    e.Value("Red", Light::Red).Value("Green", Light::Green).Value("Amber", Light::Amber);
}

// Changes state every few frames through its declared transitions.
class TrafficLight : public FiniteStateMachine {
public:
    int frames = 0;

    void Awake() override {
        InitializeFiniteStateMachine(Light::Red);
        AddTransitionsToState(Light::Red, {Light::Green});
        AddTransitionsToState(Light::Green, {Light::Amber});
        AddTransitionsToState(Light::Amber, {Light::Red});
    }

protected:
    void DeclareStateHandlers(StateHandlers& handlers) override {
        handlers.Bind<&TrafficLight::UpdateRed>("UpdateRed")
            .Bind<&TrafficLight::UpdateGreen>("UpdateGreen")
            .Bind<&TrafficLight::UpdateAmber>("UpdateAmber")
            .Bind<&TrafficLight::EnterGreen>("EnterGreen");
    }

private:
    void Tick(Light next) {
        // Counts first, then tests: a machine starting at 0 changes on its fourth tick, one
        // starting at 1 on its third.
        if (++frames % 4 == 0) {
            ChangeCurrentState(next);
        }
    }
    void UpdateRed() { Tick(Light::Green); }
    void UpdateGreen() { Tick(Light::Amber); }
    void UpdateAmber() { Tick(Light::Red); }
    // The count is already a multiple of four when the change to green is requested, so zeroing it
    // keeps the machine's place in the rhythm.
    void EnterGreen(Light /*from*/) { frames = 0; }
};

// One frame of 1,000 machines, a quarter of them changing state in it.
void BM_StateMachineFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    for (int i = 0; i < 1000; ++i) {
        // The remainders 0 to 3 give four groups of 250 machines, each due on a different frame.
        engine::GameObject::Create("Light")->AddComponent<TrafficLight>()->frames = i % 4;
    }
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Step(1.0f / 60.0f);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            runtime.Step(1.0f / 60.0f);
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_StateMachineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
