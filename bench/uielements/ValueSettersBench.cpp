/*
 * Measures one engine frame in which 900 components, 300 of each kind, follow a single float
 * variable. The variable lives in the resource store, and every component gets a copy of one
 * reference to it, so a single write before each step reaches them all. A first untimed step runs
 * the components once before measuring.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/ui/Image.h"
#include "framework/events/FloatVariable.h"
#include "framework/uielements/AudioParameterSetter.h"
#include "framework/uielements/AudioVolumeSetter.h"
#include "framework/uielements/ImageFillSetter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using PlimsettGame::VariablesReferences::FloatReference;
using PlimsettGame::VariablesReferences::FloatVariable;
using namespace PlimsettGame::UIElements;

// One frame of 300 of each setter reading one shared value that changes every frame.
void BM_ValueSettersFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    // The store takes ownership of the variable; this pointer only borrows it.
    auto* shared = static_cast<FloatVariable*>(
        engine::ResourceStore::Get().Add("Level", std::make_unique<FloatVariable>()));
    FloatReference reference;
    reference.useConstant = false;
    reference.variable = shared;
    engine::AudioMixer& mixer = engine::AudioSystem::Get().Mixer();
    // Both kinds of audio setter use this name, so 600 components drive the same mixer parameter.
    mixer.ExposeVolume("MasterVolume", engine::AudioMixer::Master);
    for (int i = 0; i < 300; ++i) {
        auto* volume = engine::GameObject::Create("Volume")->AddComponent<AudioVolumeSetter>();
        volume->parameterName = "MasterVolume";
        volume->variable = reference;
        auto* parameter = engine::GameObject::Create("Parameter")->AddComponent<AudioParameterSetter>();
        parameter->parameterName = "MasterVolume";
        parameter->variable = reference;
        parameter->max = FloatReference(1.0f);
        // A straight line from -80 at 0 to 0 at 1: an input of 0.25 gives -60.
        parameter->curve = engine::AnimationCurve::Linear(0.0f, -80.0f, 1.0f, 0.0f);
        auto* image = engine::GameObject::Create("Bar")->AddComponent<engine::ui::Image>();
        auto* fill = image->GetGameObject().AddComponent<ImageFillSetter>();
        fill->image = image;
        fill->variable = reference;
        fill->max = FloatReference(1.0f);
    }
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Step(1.0f / 60.0f);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            // Climbs by 0.01 and drops to 0 once past 0.9, so the value differs on every frame and
            // stays below the maximum of 1 set above.
            shared->value = shared->value > 0.9f ? 0.0f : shared->value + 0.01f;
            runtime.Step(1.0f / 60.0f);
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_ValueSettersFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
