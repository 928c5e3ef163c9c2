#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Gives each finger the browser reports (any identifier, reused as the browser likes) a small
// touch id for its whole press, reused once it lifts; the mouse held as a touch takes one too.
class TouchSlots {
public:
    static constexpr int Capacity = 10;
    // The identifier that stands for the mouse, which no browser gives a finger.
    static constexpr int64_t Mouse = -1;

    // The id of a finger that is down, else -1.
    int Find(int64_t identifier) const;
    // The id of a finger going down: its own when it already holds one, else the lowest free
    // one; -1 when every id is taken.
    int Acquire(int64_t identifier);
    // The finger's id, now free; -1 when it held none.
    int Release(int64_t identifier);
    void Clear();
    int Count() const;

private:
    std::array<int64_t, Capacity> _identifiers{};
    std::array<bool, Capacity> _used{};
};

} // namespace engine
