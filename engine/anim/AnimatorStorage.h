#pragma once

#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorPoseBlender.h"
#include "engine/anim/AnimatorRig.h"

#include <cstdint>
#include <vector>

namespace engine {

// Everything an Animator sizes for its controller and model: parameters, layer states, bind
// tables and pose buffers. A destroyed Animator hands it to the AnimationSystem and the next new
// one takes it over, so the models of a level that replaces another bind into storage that is
// already there instead of asking the heap for each table.
struct AnimatorStorage {
    std::vector<float> floats;
    std::vector<uint8_t> triggerSet;
    std::vector<int> pendingTriggers;
    std::vector<uint8_t> consumed;
    AnimatorLayerPlayer player;
    AnimatorRig rig;
    AnimatorPoseBlender blender;
};

} // namespace engine
