/*
 * Measures a runtime step in which a camera brain is kept blending between virtual cameras that
 * follow a moving target. The loop raises the priority of two of the three cameras in turn, sooner
 * than a blend can finish. Allocations per iteration are reported as well.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

// Moves a fixed 0.1 units each frame, whatever the frame time, so the cameras never have a resting
// target.
class Runner : public engine::Component {
public:
    void Update() override { GetTransform().Translate({0.0f, 0.0f, 0.1f}); }
};

// The game's set-up: start, runner and level-end cameras on one moving target, with noise, and the
// brain blending back and forth between two of them.
void BM_BrainFrameWhileBlending(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::GameObject* squad = engine::GameObject::Create("Squad");
    squad->AddComponent<Runner>();
    engine::VirtualCamera* cameras[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Virtual Camera");
        cameras[i] = object->AddComponent<engine::VirtualCamera>();
        cameras[i]->SetFollow(squad->GetTransform());
        cameras[i]->SetLookAt(squad->GetTransform());
        cameras[i]->SetFollowOffset({static_cast<float>(i), 6.0f, -10.0f});
        cameras[i]->SetNoiseAmplitudeGain(1.0f);
    }
    engine::GameObject* real = engine::GameObject::Create("Main Camera");
    real->AddComponent<engine::Camera>();
    // Half a second is 30 frames at this step, longer than the 20 frames between switches below,
    // so each switch interrupts a running blend.
    real->AddComponent<engine::CameraBrain>()->SetDefaultBlendTime(0.5f);
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Step(1.0f / 60.0f);
    int priority = 10;
    int frame = 0;
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            // Frame 20 picks camera 1, frame 40 camera 0, and so on. The priority keeps rising
            // because the chosen camera must beat the one raised before it.
            if (++frame % 20 == 0) {
                cameras[frame / 20 % 2]->SetPriority(++priority);
            }
            runtime.Step(1.0f / 60.0f);
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_BrainFrameWhileBlending)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
