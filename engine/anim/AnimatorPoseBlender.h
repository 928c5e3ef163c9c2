#pragma once

#include "engine/anim/AnimatorLayerState.h"
#include "engine/anim/AnimatorRig.h"

#include <cstdint>
#include <vector>

namespace engine {

class AnimatorController;

// The pose an Animator shows: samples each layer's clip on the channels of the layer's mask,
// cross-fades it from the pose the layer showed when its transition began, and lays the layers
// over each other by weight, the base layer at full weight. Channels no layer animates rest at
// their bind pose.
class AnimatorPoseBlender {
public:
    // Sizes the buffers, the layers' included, for the rig's channels and fills in the layer masks.
    void Prepare(const AnimatorRig& rig, const AnimatorController& controller,
                 std::vector<AnimatorLayerState>& layers);
    void Evaluate(const AnimatorRig& rig, const AnimatorController& controller,
                  std::vector<AnimatorLayerState>& layers);
    // Per channel, relative to the bind pose.
    const std::vector<AnimatorPoseValue>& Pose() const { return _pose; }

private:
    std::vector<AnimatorPoseValue> _pose;
    std::vector<AnimatorPoseValue> _sample;
    std::vector<uint8_t> _sampleSet;
};

} // namespace engine
