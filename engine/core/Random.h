#pragma once

#include <cstdint>

namespace engine {

// The single global uniform generator. Seeded from the clock unless a host sets a seed,
// so a run with a fixed seed and input replays exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
};

} // namespace engine
