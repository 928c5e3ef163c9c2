#pragma once

#include <cstdint>

namespace engine {

// Identity of a pooled tween: its slot and the generation the slot had when the tween was made.
// Once the tween ends the slot's generation moves on, so an old id never reaches the slot's next tween.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no tween
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace engine
