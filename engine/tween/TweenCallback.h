#pragma once

#include "engine/tween/SmallFunction.h"

namespace engine {

// Room for the captures of a tween's callbacks, getters and setters: six pointers, or a std::function.
inline constexpr size_t TweenCallbackCapacity = 48;

using TweenCallback = SmallFunction<void(), TweenCallbackCapacity>;
// Type-erased value access of a tween: up to four floats (see TweenValueTraits).
using TweenGetter = SmallFunction<void(float*), TweenCallbackCapacity>;
using TweenSetter = SmallFunction<void(const float*), TweenCallbackCapacity>;

} // namespace engine
