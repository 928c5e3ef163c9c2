#include "bench/common/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr float StepSeconds = 0.02f;
constexpr float TrackLength = 400.0f;
constexpr float TrackHalfWidth = 10.0f;
constexpr int ProjectileLayer = 8;
constexpr int StaticTriggers = 200;
constexpr int Bodies = 50;

class EnterCounter final : public Component {
public:
    void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
    int enters = 0;
};

// A level's worth of physics: projectiles (small kinematic triggers moved by their transforms at
// 20 to 30 units per second), gates and pickups (static box triggers along the track) and blown-off
// blocks tumbling on the ground, thrown up again now and then.
class Scene {
public:
    explicit Scene(int movers) {
        Runtime::Reset();
        Physics::IgnoreLayerCollision(ProjectileLayer, ProjectileLayer);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);

        GameObject* ground = GameObject::Create("ground");
        ground->GetTransform().SetPosition({0.0f, -0.5f, TrackLength * 0.5f});
        ground->AddComponent<BoxCollider>()->SetSize({TrackHalfWidth * 2.0f, 1.0f, TrackLength});

        for (int i = 0; i < StaticTriggers; ++i) {
            GameObject* gate = GameObject::Create("gate");
            gate->GetTransform().SetPosition(
                {(unit(random) * 2.0f - 1.0f) * (TrackHalfWidth - 2.0f), 1.0f, TrackLength * unit(random)});
            auto* box = gate->AddComponent<BoxCollider>();
            box->SetSize({3.0f, 2.0f, 0.3f});
            box->SetIsTrigger(true);
            _counters.push_back(gate->AddComponent<EnterCounter>());
        }
        for (int i = 0; i < movers; ++i) {
            GameObject* projectile = GameObject::Create("projectile");
            projectile->SetLayer(ProjectileLayer);
            projectile->GetTransform().SetPosition(
                {(unit(random) * 2.0f - 1.0f) * TrackHalfWidth, 1.0f, TrackLength * unit(random)});
            auto* sphere = projectile->AddComponent<SphereCollider>();
            sphere->SetRadius(0.15f);
            sphere->SetIsTrigger(true);
            projectile->AddComponent<Rigidbody>()->SetIsKinematic(true);
            _movers.push_back(&projectile->GetTransform());
            _speeds.push_back((20.0f + 10.0f * unit(random)) * StepSeconds);
        }
        for (int i = 0; i < Bodies; ++i) {
            GameObject* block = GameObject::Create("block");
            block->GetTransform().SetPosition({(unit(random) * 2.0f - 1.0f) * TrackHalfWidth,
                                               0.5f + 3.0f * unit(random), TrackLength * unit(random)});
            block->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
            _bodies.push_back(block->AddComponent<Rigidbody>());
        }
        _world = &Runtime::Get().Service<PhysicsWorld>();
        for (int i = 0; i < 100; ++i) {
            Advance();
            _world->Step(StepSeconds);
        }
    }
    ~Scene() { Runtime::Reset(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Advance() {
        for (size_t i = 0; i < _movers.size(); ++i) {
            Vector3 position = _movers[i]->Position();
            position.z += _speeds[i];
            if (position.z > TrackLength) {
                position.z -= TrackLength;
            }
            _movers[i]->SetPosition(position);
        }
        // Every half second a fifth of the blocks is blown up again.
        if (++_frame % 25 == 0) {
            for (size_t i = static_cast<size_t>(_frame / 25 % 5); i < _bodies.size(); i += 5) {
                Rigidbody& body = *_bodies[i];
                body.AddExplosionForce(300.0f, body.GetTransform().Position() - Vector3{0.3f, 1.0f, 0.0f},
                                       5.0f);
            }
        }
    }

    // One physics step, timed alone.
    double TimedStep() {
        const auto start = std::chrono::steady_clock::now();
        _world->Step(StepSeconds);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // As pools do: a few projectiles go back to their pool and others come out at a fire point.
    void CyclePool(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& projectile = _movers[_pooled % _movers.size()]->GetGameObject();
            projectile.SetActive(false);
            projectile.SetActive(true);
            // Fire points across the track, a squad's width apart.
            const float x = static_cast<float>(_pooled % 19) - 9.0f;
            projectile.GetTransform().SetPosition({x, 1.0f, static_cast<float>(_pooled * 7 % 400)});
            ++_pooled;
        }
    }

    // As gate obstacles do: a few blocks are blown off, and as many settle back as kinematic.
    void CycleBodies(int count) {
        for (int i = 0; i < count; ++i) {
            Rigidbody& blown = *_bodies[_cycled % _bodies.size()];
            Rigidbody& settled = *_bodies[(_cycled + _bodies.size() / 2) % _bodies.size()];
            blown.SetIsKinematic(false);
            blown.AddExplosionForce(400.0f, blown.GetTransform().Position() - Vector3{0.5f, 1.0f, 0.0f},
                                    10.0f);
            settled.SetIsKinematic(true);
            ++_cycled;
        }
    }

    int Enters() const {
        int enters = 0;
        for (const EnterCounter* counter : _counters) {
            enters += counter->enters;
        }
        return enters;
    }
    PhysicsWorld& World() { return *_world; }

private:
    std::vector<Transform*> _movers;
    std::vector<float> _speeds;
    std::vector<Rigidbody*> _bodies;
    std::vector<EnterCounter*> _counters;
    PhysicsWorld* _world = nullptr;
    int _frame = 0;
    size_t _pooled = 0;
    size_t _cycled = 0;
};

// Moving kinematic triggers (the argument), 200 static triggers and 50 simulated bodies: the
// time of one physics step. Run at 250, 500, 1,000 and 2,000 triggers it shows how the step grows.
void BM_PhysicsStep(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    Scene scene(movers);
    const int entersBefore = scene.Enters();
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            scene.Advance();
            state.SetIterationTime(scene.TimedStep());
        }
    }
    const PhysicsWorld::Stats stats = scene.World().GetStats();
    state.counters["pairs"] = stats.broadphasePairs;
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(scene.Enters() - entersBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["us/trigger"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * movers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same scene with nothing moving and the blocks asleep.
void BM_PhysicsStepAtRest(benchmark::State& state) {
    Scene scene(1000);
    for (int i = 0; i < 300; ++i) {
        scene.World().Step(StepSeconds);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            state.SetIterationTime(scene.TimedStep());
        }
    }
}
BENCHMARK(BM_PhysicsStepAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 1,000-trigger scene while 10 projectiles per step go back to their pool and come out again,
// and 2 blocks per step are blown off while 2 others settle as kinematic: nothing is allocated.
void BM_PhysicsStepWithPoolingAndBlownBlocks(benchmark::State& state) {
    const int pooled = static_cast<int>(state.range(0));
    const int blown = static_cast<int>(state.range(1));
    Scene scene(1000);
    for (int i = 0; i < 200; ++i) {
        scene.Advance();
        scene.CyclePool(pooled);
        scene.CycleBodies(blown);
        scene.World().Step(StepSeconds);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            scene.Advance();
            scene.CyclePool(pooled);
            scene.CycleBodies(blown);
            state.SetIterationTime(scene.TimedStep());
        }
    }
}
BENCHMARK(BM_PhysicsStepWithPoolingAndBlownBlocks)
    ->Args({10, 0})
    ->Args({0, 2})
    ->Args({10, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A 500-unit ray along the track through the crowd of projectiles, hitting a gate or nothing.
void BM_Raycast(benchmark::State& state) {
    Scene scene(1000);
    float x = -TrackHalfWidth;
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast({x, 1.0f, 0.0f}, Vector3::Forward(), hit, 500.0f, ~(1 << ProjectileLayer)));
        x = x >= TrackHalfWidth ? -TrackHalfWidth : x + 0.37f;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
