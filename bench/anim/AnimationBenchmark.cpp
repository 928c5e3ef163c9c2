/*
 * Measures one runtime step of a squad of animated soldiers plus a follower moving along a looping
 * spline. Each soldier is a small hierarchy of bones with an animator, and all of them share one
 * animation controller. The scene is built and stepped a few times outside the timed loop, so the
 * loop holds only steady frames. Time per soldier and allocations per iteration are reported as
 * counters.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidAnimationSet.h"
#include "engine/anim/HumanoidBones.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Takes every animation event whatever its name, so the soldiers' events have a receiver on the
// animator's own object.
class ShotCounter final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view) override { ++shots; }
    int shots = 0;
};

// Builds the bones before the animator is added: spine and legs hang from the hips, head and arms
// from the spine, the gun from the right arm. The controller is handed over by pointer and must
// outlive the soldier.
engine::GameObject* BuildSoldier(engine::AnimatorController& controller, float x) {
    using namespace engine::HumanoidBones;
    engine::GameObject* root = engine::GameObject::Create("Soldier");
    root->GetTransform().SetPosition({x, 0.0f, 0.0f});
    const auto add = [](std::string_view name, engine::Transform& parent) -> engine::Transform& {
        return engine::GameObject::Create(std::string(name), &parent)->GetTransform();
    };
    engine::Transform& hips = add(Hips, root->GetTransform());
    engine::Transform& spine = add(Spine, hips);
    add(Head, spine);
    add(LeftArm, spine);
    add(Gun, add(RightArm, spine));
    add(LeftLeg, hips);
    add(RightLeg, hips);
    auto* animator = root->AddComponent<engine::Animator>();
    root->AddComponent<ShotCounter>();
    animator->SetController(&controller);
    animator->SetTrigger("Running");
    animator->SetTrigger("Shoot");
    animator->SetLayerWeight(1, 1.0f);
    animator->SetFloat("UpBodySpeed", 2.0f);
    return root;
}

// A squad of running, shooting soldiers and the track follower: one frame of steady play.
void BM_SquadAnimationFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    {
        // Owned by this block, and the runtime is reset before the block ends, so the controller
        // is still alive while the soldiers that point to it are around.
        const auto set = std::make_unique<engine::HumanoidAnimationSet>("Soldier");
        const int soldiers = static_cast<int>(state.range(0));
        for (int i = 0; i < soldiers; ++i) {
            BuildSoldier(set->Controller(), static_cast<float>(i));
        }
        engine::GameObject* track = engine::GameObject::Create("Track");
        auto* spline = track->AddComponent<engine::Spline>();
        spline->Set({{0, 0, 0}, {0, 0, 100}, {20, 0, 200}, {0, 0, 300}}, engine::SplineType::CatmullRom,
                    false);
        auto* follower = engine::GameObject::Create("Follower")->AddComponent<engine::SplineFollower>();
        follower->SetSpline(spline);
        follower->SetEndBehaviour(engine::SplineFollowerEnd::Loop);
        follower->SetSpeed(10.0f);

        engine::Runtime& runtime = engine::Runtime::Get();
        // Ten unmeasured frames keep first-frame work out of the timing and the allocation count.
        for (int i = 0; i < 10; ++i) {
            runtime.Step(1.0f / 60.0f);
        }
        {
            // The inner block makes the report write its counter right after the loop, before the
            // reset below can add allocations.
            bench::AllocationReport allocations(state);
            for (auto _ : state) {
                runtime.Step(1.0f / 60.0f);
            }
        }
        // The rate flag scales the soldier count by the iterations and divides by the time; the
        // invert flag turns that into time per soldier. A 40 microsecond frame with 40 soldiers
        // gives 1 microsecond each.
        state.counters["ns/soldier"] =
            benchmark::Counter(static_cast<double>(soldiers),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        engine::Runtime::Reset();
    }
}
// The 40 arrives in the benchmark as state.range(0), the number of soldiers.
BENCHMARK(BM_SquadAnimationFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
