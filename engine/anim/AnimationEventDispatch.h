#pragma once

#include "engine/anim/AnimatorLayerPlayer.h"

#include <vector>

namespace engine {

class Animator;

// Calls the clip events an Animator's step passed on the enabled components of its object:
// OnAnimationEvent of those that are IAnimationEventReceivers, else the registered operation
// without argument named like the event. An event nothing receives warns once per clip and name;
// the calls stop when the Animator is disabled. False when a handler destroyed the Animator:
// the caller must touch nothing of it then.
bool DispatchAnimationEvents(Animator& animator, const std::vector<AnimatorPendingEvent>& events);

} // namespace engine
