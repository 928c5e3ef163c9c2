#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a running tween or delayed call (see TweenHandle). Default-constructed it refers to
// nothing, which is how a component's "no tween yet" field starts.
class Tween final : public TweenHandle<Tween> {
public:
    constexpr Tween() = default;
    explicit constexpr Tween(TweenId id) : TweenHandle(id) {}
};

} // namespace engine
