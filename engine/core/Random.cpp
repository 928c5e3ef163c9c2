/*
 * One process-wide generator, seeded from the steady clock on first use, supplies the random
 * numbers, and InitState restarts its sequence. The draws share that state, so an extra draw
 * anywhere shifts the later results.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

namespace {

// xoshiro128** with splitmix64 seeding: identical sequences on every platform and C++ library.
struct Generator {
    uint32_t s[4] = {};
    uint64_t seed = 0;

    void Seed(uint64_t value) {
        seed = value;
        uint64_t z = value;
        for (uint32_t& word : s) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<uint32_t>(x ^ (x >> 31));
        }
    }

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Global() {
    static Generator generator = [] {
        Generator g;
        g.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return g;
    }();
    return generator;
}

} // namespace

void Random::InitState(uint64_t seed) {
    Global().Seed(seed);
}
uint64_t Random::Seed() {
    return Global().seed;
}

int Random::Range(int min, int max) {
    // An empty range takes no draw, so the sequence does not advance.
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Scales the 32-bit draw by the span and keeps the high half, which stays below the span: for
    // -2 to 3 the span is 5, a draw of 0x80000000 gives 2, and the result is 0.
    const uint64_t draw = (static_cast<uint64_t>(Global().Next()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(Global().Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
