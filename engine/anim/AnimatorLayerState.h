#pragma once

#include "engine/anim/AnimatorRig.h"

#include <cstdint>
#include <vector>

namespace engine {

// Where one layer of an Animator stands: its state, how far it has played, its weight, its
// cross-fade, and per channel the poses that the cross-fade blends between.
struct AnimatorLayerState {
    int state = 0;
    float time = 0.0f;       // seconds into the state's clip
    float normalized = 0.0f; // plays so far
    bool entered = true;     // events at the very start still to fire
    float weight = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    std::vector<AnimatorPoseValue> output; // last evaluated layer pose, per channel
    std::vector<uint8_t> outputSet;
    std::vector<AnimatorPoseValue> fadeFrom; // the pose the current cross-fade starts from
    std::vector<uint8_t> fadeFromSet;
    std::vector<uint8_t> allowed; // channels inside the layer mask

    bool InTransition() const { return fadeDuration > 0.0f && fadeElapsed < fadeDuration; }
    // Back to a fresh layer's values, the buffers emptied but their storage kept.
    void ClearKeepingStorage() {
        state = 0;
        time = 0.0f;
        normalized = 0.0f;
        entered = true;
        weight = 0.0f;
        fadeElapsed = 0.0f;
        fadeDuration = 0.0f;
        output.clear();
        outputSet.clear();
        fadeFrom.clear();
        fadeFromSet.clear();
        allowed.clear();
    }
};

} // namespace engine
