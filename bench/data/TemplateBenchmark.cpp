/*
 * Measures what it costs to create a tree of 500 objects, once from a loaded template and once by
 * cloning a live tree. Both benchmarks load the same generated JSON after a runtime reset, then
 * create one tree per iteration and destroy it with the clock stopped. Allocations are counted
 * around the create call alone, and a shared report turns both results into per-object figures.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int ObjectCount = 500;
constexpr int LeavesPerRow = 24;

// A component with a typical handful of authored fields, one of them a reference inside the template.
class Part : public engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    engine::Vector3 offset;
    std::string label;
    engine::Ref<engine::Transform> row;

    static void Declare(engine::TypeBuilder<Part>& type) {
        type.Field("speed", &Part::speed)
            .Field("count", &Part::count)
            .Field("offset", &Part::offset)
            .Field("label", &Part::label)
            .Field("row", &Part::row);
    }
};

// Builds one component entry as text, with the index as its count. An empty row leaves the
// reference out; otherwise the name goes in as it is, without escaping, which suits plain names
// such as Row0.
std::string PartJson(int index, const std::string& row) {
    std::string json = R"({ "type": "Part", "fields": { "speed": 1.5, "count": )" + std::to_string(index) +
                       R"(, "offset": [0, 1, 2], "label": "part")";
    if (!row.empty()) {
        json += R"(, "row": ")" + row + "\"";
    }
    return json + " } }";
}

// A root, rows under it and leaves under the rows, ObjectCount objects in all; every leaf refers
// to its row.
std::string CrowdJson() {
    std::string rows;
    // Starts at 1 for the root. A full row adds 25 objects, itself and 24 leaves, so 19 rows bring
    // the count to 476; the twentieth adds itself and 23 leaves and stops at 500.
    int made = 1;
    for (int r = 0; made < ObjectCount; ++r) {
        const std::string rowName = "Row" + std::to_string(r);
        std::string leaves;
        ++made;
        for (int l = 0; l < LeavesPerRow && made < ObjectCount; ++l, ++made) {
            leaves += std::string(leaves.empty() ? "" : ",") +
                      R"({ "name": "Leaf", "position": [1, 0, 0], "components": [)" +
                      PartJson(made, rowName) + "] }";
        }
        rows += std::string(rows.empty() ? "" : ",") + R"({ "name": ")" + rowName + R"(", "components": [)" +
                PartJson(made, "") + R"(], "children": [)" + leaves + "] }";
    }
    return R"({ "type": "Template", "root": { "name": "Crowd", "components": [)" + PartJson(0, "") +
           R"(], "children": [)" + rows + "] } }";
}

const engine::Template& LoadCrowd() {
    engine::Runtime::Reset();
    // Part has to be registered before the text is added, since the JSON names it as a component
    // type.
    engine::TypeRegistry::Get().AddComponent<Part>();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    const auto* crowd = dynamic_cast<engine::Template*>(store.AddText("Crowd", CrowdJson()));
    // A wrong tree would still give plausible timings, so a failed cast, a store error or a count
    // other than 500 ends the process.
    if (crowd == nullptr || !store.Errors().empty() || crowd->ObjectCount() != ObjectCount) {
        std::abort();
    }
    return *crowd;
}

void Report(benchmark::State& state, uint64_t allocations) {
    const double objects = static_cast<double>(state.iterations()) * ObjectCount;
    // kInvert turns objects per second into seconds per object: 100 us per iteration reads as 200
    // ns.
    state.counters["time/object"] = benchmark::Counter(
        ObjectCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/object"] = static_cast<double>(allocations) / objects;
}

// Instantiating a 500-object template from its pre-resolved form (destruction not timed).
void BM_InstantiateTemplate(benchmark::State& state) {
    const engine::Template& crowd = LoadCrowd();
    engine::Runtime& runtime = engine::Runtime::Get();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::GameObject* root = engine::Instantiate(crowd);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::Object::DestroyImmediate(root);
        // A frame of zero length follows the destruction, so end-of-frame work is done off the
        // clock and game time does not advance.
        runtime.Step(0.0f);
        state.ResumeTiming();
    }
    Report(state, allocations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Cloning a live 500-object tree, as pools do.
void BM_CloneObjectTree(benchmark::State& state) {
    const engine::Template& crowd = LoadCrowd();
    engine::Runtime& runtime = engine::Runtime::Get();
    // Made once and kept through the loop, so every iteration copies the same tree and destroys
    // just its copy.
    engine::GameObject* original = engine::Instantiate(crowd);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::GameObject* copy = engine::Instantiate(*original);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::Object::DestroyImmediate(copy);
        runtime.Step(0.0f);
        state.ResumeTiming();
    }
    Report(state, allocations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_CloneObjectTree)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
