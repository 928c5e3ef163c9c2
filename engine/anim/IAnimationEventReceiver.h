#pragma once

#include <string_view>

namespace engine {

// Implemented by components that answer animation events. When playback passes an event of a
// clip, the Animator calls every enabled receiver on its own scene object, in component order,
// with the event's name; a receiver acts on the names it knows (a shooting clip's "Fire").
class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view name) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

} // namespace engine
