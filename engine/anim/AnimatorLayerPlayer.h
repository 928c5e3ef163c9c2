#pragma once

#include "engine/anim/AnimatorLayerState.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

// A clip event passed during a step, called once the pose is written.
struct AnimatorPendingEvent {
    ObjectId clip;
    int index;
};

// Moves the layers of an Animator through the states of its controller: takes the transitions
// that triggers and exit times call for, advances each layer's clip time (looping, speed
// parameters) and gathers what the step passed: the clip events and the base layer's root motion.
class AnimatorLayerPlayer {
public:
    // Each layer at its default state and weight (the base layer at full weight).
    void Reset(const AnimatorController& controller);
    void Clear() { _layers.clear(); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    std::vector<AnimatorLayerState>& Layers() { return _layers; }
    const std::vector<AnimatorLayerState>& Layers() const { return _layers; }

    // Clears what the previous step gathered.
    void BeginStep() {
        _rootMotion = {};
        _events.clear();
    }
    // Takes, layer by layer, the first transition each pending trigger (in order) allows, and
    // marks in `consumed` the triggers that were taken.
    void TakeTriggeredTransitions(const AnimatorController& controller, const std::vector<int>& pending,
                                  std::vector<uint8_t>& consumed);
    void StartTransition(int layer, int state, float duration);
    // Advances each layer's clip time, then takes the exit-time transition its state has reached.
    void Advance(const AnimatorController& controller, float deltaSeconds, const std::vector<float>& floats);

    const std::vector<AnimatorPendingEvent>& Events() const { return _events; }
    void ReserveEvents(size_t count) { _events.reserve(count); }
    void ClearEvents() { _events.clear(); }
    const Vector3& RootMotion() const { return _rootMotion; }

private:
    void AdvanceClip(const AnimatorController& controller, int layer, float deltaSeconds,
                     const std::vector<float>& floats);
    void TakeExitTransition(const AnimatorController& controller, int layer);
    void CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive);

    std::vector<AnimatorLayerState> _layers;
    std::vector<AnimatorPendingEvent> _events;
    Vector3 _rootMotion;
};

} // namespace engine
