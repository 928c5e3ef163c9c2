/*
 * Moves every layer of a controller through its states and gathers the animation events and root
 * motion passed on the way. Reset sizes the layers to the controller and must run before the other
 * methods, which use the same index for both. In a step, triggered transitions are taken first,
 * then Advance moves each layer's clip and checks its exit times. The methods share one
 * AnimatorLayerState per layer, and StartTransition is the one place that switches its state
 * during play. Events and root motion are added to _events and _rootMotion, which are not cleared
 * here.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <cmath>

namespace engine {

namespace {

// Plays beyond which the normalised time stops counting (it only feeds exit times).
constexpr float NormalizedCap = 1e6f;
// Whole loops of one clip walked through in a single step; faster playback skips the rest.
constexpr int MaxLoopsPerStep = 32;

} // namespace

void AnimatorLayerPlayer::Reset(const AnimatorController& controller) {
    const std::vector<AnimatorController::Layer>& layers = controller.Layers();
    // Each layer starts afresh but keeps its pose buffers' storage for the next binding.
    _layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        AnimatorLayerState& layer = _layers[i];
        layer.ClearKeepingStorage();
        layer.state = layers[i].defaultState;
        // The authored weight of layer 0 is ignored: even with the default of 0 it plays at 1.
        layer.weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    }
}

void AnimatorLayerPlayer::TakeTriggeredTransitions(const AnimatorController& controller,
                                                   const std::vector<int>& pending,
                                                   std::vector<uint8_t>& consumed) {
    const std::vector<AnimatorController::Layer>& layers = controller.Layers();
    for (int l = 0; l < LayerCount(); ++l) {
        const std::vector<AnimatorController::Transition>& transitions =
            layers[static_cast<size_t>(l)].transitions;
        // Triggers are tried in the order they were set, each against the state the one before it
        // led to. With A going from 0 to 1 and B from 1 to 2, pending A, B ends in state 2, while
        // B, A ends in state 1 and leaves B waiting.
        for (const int trigger : pending) {
            AnimatorLayerState& current = _layers[static_cast<size_t>(l)];
            for (const AnimatorController::Transition& transition : transitions) {
                if (transition.trigger != trigger ||
                    (transition.from != AnimatorController::AnyState && transition.from != current.state) ||
                    (transition.hasExitTime && current.normalized < transition.exitTime)) {
                    continue;
                }
                // Marks the trigger but does not stop other layers from taking it as well, since
                // this method never reads the mark. The list needs one entry per trigger of the
                // controller.
                consumed[static_cast<size_t>(trigger)] = 1;
                // A request for the state already showing is met without restarting it.
                const bool restart = transition.to != current.state || transition.canTransitionToSelf ||
                                     transition.from != AnimatorController::AnyState;
                if (restart) {
                    StartTransition(l, transition.to, transition.duration);
                }
                // Only the first matching transition in authored order is taken for a trigger; the
                // loop then goes on with the next pending one.
                break;
            }
        }
    }
}

void AnimatorLayerPlayer::StartTransition(int layer, int state, float duration) {
    AnimatorLayerState& current = _layers[static_cast<size_t>(layer)];
    // The fade starts from the layer's output as it stands, so a transition that interrupts
    // another continues from there and not from a clip.
    current.fadeFrom = current.output;
    current.fadeFromSet = current.outputSet;
    current.fadeDuration = duration;
    current.fadeElapsed = 0.0f;
    current.state = state;
    current.time = 0.0f;
    current.normalized = 0.0f;
    // Lets the next AdvanceClip include events at time 0, which its span would otherwise leave
    // out.
    current.entered = true;
}

void AnimatorLayerPlayer::Advance(const AnimatorController& controller, float deltaSeconds,
                                  const std::vector<float>& floats) {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        // The clip moves first so that exit times see this step's progress. A state entered by
        // exit time starts at 0 and first moves in the next step; time left over is not carried
        // into it.
        AdvanceClip(controller, layer, deltaSeconds, floats);
        TakeExitTransition(controller, layer);
    }
}

void AnimatorLayerPlayer::AdvanceClip(const AnimatorController& controller, int layer, float deltaSeconds,
                                      const std::vector<float>& floats) {
    AnimatorLayerState& current = _layers[static_cast<size_t>(layer)];
    const std::vector<AnimatorController::State>& states =
        controller.Layers()[static_cast<size_t>(layer)].states;
    if (current.state < 0 || current.state >= static_cast<int>(states.size())) {
        return;
    }
    // The fade runs on the step's own time, untouched by the state's speed, so it also finishes
    // over a clip that stands still.
    if (current.fadeDuration > 0.0f) {
        current.fadeElapsed = std::fmin(current.fadeElapsed + deltaSeconds, current.fadeDuration);
    }
    const AnimatorController::State& state = states[static_cast<size_t>(current.state)];
    const AnimationClip* clip = state.clip.Get();
    const bool entered = current.entered;
    current.entered = false;
    if (clip == nullptr || clip->Length() <= 0.0f) {
        // An empty or instant state has played once as soon as it is entered.
        current.normalized = 1.0f;
        if (clip != nullptr && entered && (layer == 0 || current.weight > 0.0f)) {
            CollectEvents(*clip, 0.0f, 0.0f, true);
        }
        return;
    }
    float speed = state.speed;
    if (state.speedParameter != AnimatorController::None) {
        speed *= floats[static_cast<size_t>(state.speedParameter)];
    }
    // Clips never run backwards: a speed that is zero, negative or NaN after the parameter is
    // applied gives no advance.
    const float advance = speed > 0.0f ? deltaSeconds * speed : 0.0f;
    // A layer at weight 0 shows nothing, so it calls no events either.
    const bool events = layer == 0 || current.weight > 0.0f;
    const bool rootMotion = layer == 0 && clip->HasRootMotion();
    const float length = clip->Length();

    if (!clip->Loop()) {
        const float from = current.time;
        const float to = std::fmin(from + advance, length);
        if (events) {
            CollectEvents(*clip, from, to, entered);
        }
        if (rootMotion) {
            _rootMotion += clip->SampleRootMotion(to) - clip->SampleRootMotion(from);
        }
        // The clip stays at its end, where later spans are empty and its last event is not
        // repeated. The normalised time stops at 1, so an exit time above 1 is never reached in
        // such a state.
        current.time = to;
        current.normalized = to / length;
        return;
    }

    float time = current.time;
    float remaining = advance;
    bool inclusive = entered;
    // Splits the step at each end of the clip. With length 1, time 0.8 and an advance of 0.5, the
    // first pass covers 0.8 to 1 and leaves 0.3, and the second covers 0 to 0.3. Landing exactly
    // on the end wraps to 0 and reports the events there in this step.
    for (int loops = 0;; ++loops) {
        const float end = time + remaining;
        if (end < length) {
            if (events) {
                CollectEvents(*clip, time, end, inclusive);
            }
            if (rootMotion) {
                _rootMotion += clip->SampleRootMotion(end) - clip->SampleRootMotion(time);
            }
            time = end;
            break;
        }
        if (events) {
            CollectEvents(*clip, time, length, inclusive);
        }
        if (rootMotion) {
            _rootMotion += clip->SampleRootMotion(length) - clip->SampleRootMotion(time);
        }
        remaining -= length - time;
        time = 0.0f;
        inclusive = true;
        if (loops == MaxLoopsPerStep) {
            // Keeps the position right while dropping the events and root motion of the rest. With
            // length 1, time 0 and an advance of 40.5, 33 passes leave 7.5, so the clip stands at
            // 0.5.
            time = std::fmod(remaining, length);
            break;
        }
    }
    current.time = time;
    // Counts on across loops, unlike time, so an exit time of 2 waits for two full plays.
    current.normalized = std::fmin(current.normalized + advance / length, NormalizedCap);
}

void AnimatorLayerPlayer::TakeExitTransition(const AnimatorController& controller, int layer) {
    AnimatorLayerState& current = _layers[static_cast<size_t>(layer)];
    for (const AnimatorController::Transition& transition :
         controller.Layers()[static_cast<size_t>(layer)].transitions) {
        if (transition.trigger == AnimatorController::None && transition.hasExitTime &&
            transition.from == current.state && current.normalized >= transition.exitTime) {
            StartTransition(layer, transition.to, transition.duration);
            // Stops here because the state has just changed; going on would test the remaining
            // transitions against the new one and could chain several in a step.
            return;
        }
    }
}

void AnimatorLayerPlayer::CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    const std::vector<AnimationEvent>& events = clip.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const float at = events[i].time;
        // The start is normally left out because the step before reported it. Going from 0.2 to
        // 0.5 skips an event at 0.2 and takes one at 0.5, so each is reported once.
        if ((inclusive ? at >= from : at > from) && at <= to) {
            _events.push_back({clip.Id(), static_cast<int>(i)});
        }
    }
}

} // namespace engine
