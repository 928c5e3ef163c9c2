#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Counts every operator new in the process (the benchmark executables replace the global allocator).
uint64_t AllocationCount();

// Measures the allocations made while it lives and reports them per iteration as "allocs/iter".
class AllocationReport {
public:
    explicit AllocationReport(benchmark::State& state) : _state(state), _start(AllocationCount()) {}
    ~AllocationReport() {
        const double count = static_cast<double>(AllocationCount() - _start - _paused);
        _state.counters["allocs/iter"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
    }
    AllocationReport(const AllocationReport&) = delete;
    AllocationReport& operator=(const AllocationReport&) = delete;

    // Work between the measured steps (with the state's timing paused) is not counted either.
    void Pause() { _pausedAt = AllocationCount(); }
    void Resume() { _paused += AllocationCount() - _pausedAt; }

private:
    benchmark::State& _state;
    uint64_t _start;
    uint64_t _pausedAt = 0;
    uint64_t _paused = 0;
};

} // namespace bench
