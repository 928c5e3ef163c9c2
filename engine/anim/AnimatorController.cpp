/*
 * Turns the authored description of an animator controller, which links its entries by name, into
 * the indexed form that playback reads. Each Add function stores the authored entry and then hands
 * it to the matching Resolve function, while Resolve clears the indexed lists and runs all
 * authored entries through those same functions. An entry can only refer to what is already
 * resolved, so floats and triggers come before the states and transitions that name them, and
 * states before transitions. A rejected entry is logged and skipped and the rest carry on. Each
 * success raises _revision.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace engine {

void AnimatorFloatDesc::Declare(TypeBuilder<AnimatorFloatDesc>& type) {
    type.Field("name", &AnimatorFloatDesc::name).Field("defaultValue", &AnimatorFloatDesc::defaultValue);
}

void AnimatorStateDesc::Declare(TypeBuilder<AnimatorStateDesc>& type) {
    type.Field("name", &AnimatorStateDesc::name)
        .Field("clip", &AnimatorStateDesc::clip)
        .Field("speed", &AnimatorStateDesc::speed)
        .Field("speedParameter", &AnimatorStateDesc::speedParameter);
}

void AnimatorTransitionDesc::Declare(TypeBuilder<AnimatorTransitionDesc>& type) {
    type.Field("from", &AnimatorTransitionDesc::from)
        .Field("to", &AnimatorTransitionDesc::to)
        .Field("trigger", &AnimatorTransitionDesc::trigger)
        .Field("hasExitTime", &AnimatorTransitionDesc::hasExitTime)
        .Field("exitTime", &AnimatorTransitionDesc::exitTime)
        .Field("duration", &AnimatorTransitionDesc::duration)
        .Field("canTransitionToSelf", &AnimatorTransitionDesc::canTransitionToSelf);
}

void AnimatorLayerDesc::Declare(TypeBuilder<AnimatorLayerDesc>& type) {
    type.Field("name", &AnimatorLayerDesc::name)
        .Field("defaultWeight", &AnimatorLayerDesc::defaultWeight)
        .Field("mask", &AnimatorLayerDesc::mask)
        .Field("defaultState", &AnimatorLayerDesc::defaultState)
        .Field("states", &AnimatorLayerDesc::states)
        .Field("transitions", &AnimatorLayerDesc::transitions);
}

// Only the authored lists are declared here. The indexed lists and the revision are not, so after
// these fields are filled from outside, Resolve has to run before the look-ups find anything.
void AnimatorController::Declare(TypeBuilder<AnimatorController>& type) {
    type.Field("floats", &AnimatorController::floats)
        .Field("triggers", &AnimatorController::triggers)
        .Field("layers", &AnimatorController::layers);
}

AnimatorController::AnimatorController(std::string name) {
    SetName(std::move(name));
}

void AnimatorController::Fail(std::string_view message) const {
    Log::Error(TypeNameOf<AnimatorController>(),
               "Animator controller '" + Name() + "': " + std::string(message));
}

// ---- building ------------------------------------------------------------------------------

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    // The authored entry stays in floats even when resolving rejects it, so its position there
    // need not match the returned index, which counts _floats. Adding "a", "a" and "b" in turn
    // returns 0, None and 1, although "b" is at position 2 in floats.
    floats.push_back({std::move(name), defaultValue});
    return ResolveFloat(floats.back());
}

int AnimatorController::AddTrigger(std::string name) {
    triggers.push_back(std::move(name));
    return ResolveTrigger(triggers.back());
}

// A layer always resolves, whatever its name, so layers and _layers keep the same length and
// order. AddState, AddTransition and SetDefaultState rely on this: they check the number against
// _layers and then use it on layers.
int AnimatorController::AddLayer(std::string name, float defaultWeight, std::vector<std::string> mask) {
    AnimatorLayerDesc desc;
    desc.name = std::move(name);
    desc.defaultWeight = defaultWeight;
    desc.mask = std::move(mask);
    layers.push_back(std::move(desc));
    ResolveLayer(layers.back());
    return static_cast<int>(_layers.size()) - 1;
}

// A bad layer number returns before anything is stored. A float named as the speed parameter must
// have been added earlier, because the state is resolved at once.
int AnimatorController::AddState(int layer, AnimatorStateDesc state) {
    if (!ValidLayer(layer, "state '" + state.name + "'")) {
        return None;
    }
    std::vector<AnimatorStateDesc>& states = layers[static_cast<size_t>(layer)].states;
    states.push_back(std::move(state));
    return ResolveState(layer, states.back());
}

// Both named states and the trigger must exist by now. Adding the target state afterwards does not
// revive a rejected transition until Resolve runs over the authored lists again.
bool AnimatorController::AddTransition(int layer, AnimatorTransitionDesc transition) {
    if (!ValidLayer(layer, "transition to '" + transition.to + "'")) {
        return false;
    }
    std::vector<AnimatorTransitionDesc>& transitions = layers[static_cast<size_t>(layer)].transitions;
    transitions.push_back(std::move(transition));
    return ResolveTransition(layer, transitions.back());
}

bool AnimatorController::SetDefaultState(int layer, std::string defaultState) {
    if (!ValidLayer(layer, "default state '" + defaultState + "'")) {
        return false;
    }
    // The authored name is replaced before it is checked. If it names no state, the resolved layer
    // keeps the default index it had.
    layers[static_cast<size_t>(layer)].defaultState = std::move(defaultState);
    return ResolveDefaultState(layer, layers[static_cast<size_t>(layer)].defaultState);
}

void AnimatorController::Resolve() {
    _floats.clear();
    _triggers.clear();
    _layers.clear();
    // The order matters because look-ups search only what has been resolved so far: floats before
    // the states whose speed they drive, triggers and states before the transitions that name
    // them.
    for (const AnimatorFloatDesc& desc : floats) {
        ResolveFloat(desc);
    }
    for (const std::string& trigger : triggers) {
        ResolveTrigger(trigger);
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        const int layer = static_cast<int>(l);
        ResolveLayer(layers[l]);
        for (const AnimatorStateDesc& state : layers[l].states) {
            ResolveState(layer, state);
        }
        for (const AnimatorTransitionDesc& transition : layers[l].transitions) {
            ResolveTransition(layer, transition);
        }
        // With no name given the layer keeps index 0, the first state that resolved. Looking up
        // the empty name would log an error instead, since no state may have one.
        if (!layers[l].defaultState.empty()) {
            ResolveDefaultState(layer, layers[l].defaultState);
        }
    }
    // Raised once more so that the revision changes even when no entry resolved, for example after
    // the lists became empty. It is never set back, as a repeated value would hide the rebuild
    // from animators that compare it.
    ++_revision;
}

// ---- resolving -----------------------------------------------------------------------------

int AnimatorController::ResolveFloat(const AnimatorFloatDesc& desc) {
    if (desc.name.empty() || FloatIndex(desc.name) != None) {
        Fail("float parameter '" + desc.name + "' is empty or declared twice");
        return None;
    }
    _floats.push_back({desc.name, std::isfinite(desc.defaultValue) ? desc.defaultValue : 0.0f});
    ++_revision;
    return static_cast<int>(_floats.size()) - 1;
}

int AnimatorController::ResolveTrigger(const std::string& name) {
    if (name.empty() || TriggerIndex(name) != None) {
        Fail("trigger '" + name + "' is empty or declared twice");
        return None;
    }
    _triggers.push_back(name);
    ++_revision;
    return static_cast<int>(_triggers.size()) - 1;
}

void AnimatorController::ResolveLayer(const AnimatorLayerDesc& desc) {
    Layer layer;
    layer.name = desc.name;
    // A weight of 1.5 becomes 1 and -0.2 becomes 0; infinity and NaN also become 0 and so do not
    // reach the clamp.
    layer.defaultWeight = std::isfinite(desc.defaultWeight) ? Mathf::Clamp01(desc.defaultWeight) : 0.0f;
    layer.mask = desc.mask;
    _layers.push_back(std::move(layer));
    ++_revision;
}

bool AnimatorController::ValidLayer(int layer, std::string_view what) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        Fail(std::string(what) + " names layer " + std::to_string(layer) + ", which does not exist");
        return false;
    }
    return true;
}

int AnimatorController::ResolveState(int layer, const AnimatorStateDesc& desc) {
    Layer& target = _layers[static_cast<size_t>(layer)];
    if (desc.name.empty() || StateIndex(layer, desc.name) != None) {
        Fail("layer '" + target.name + "': state '" + desc.name + "' is empty or declared twice");
        return None;
    }
    // An unknown float drops the whole state, not just its speed parameter. Transitions that name
    // the state are then rejected in turn, so one wrong name can log several errors.
    int speedParameter = None;
    if (!desc.speedParameter.empty()) {
        speedParameter = FloatIndex(desc.speedParameter);
        if (speedParameter == None) {
            Fail("state '" + desc.name + "' takes its speed from unknown float '" + desc.speedParameter +
                 "'");
            return None;
        }
    }
    // Only a speed that is not finite is replaced, by 1. A negative one is kept as authored, and
    // the layer player then holds the clip still.
    target.states.push_back(State{desc.name, Ref<const AnimationClip>(desc.clip),
                                  std::isfinite(desc.speed) ? desc.speed : 1.0f, speedParameter});
    ++_revision;
    return static_cast<int>(target.states.size()) - 1;
}

bool AnimatorController::ResolveTransition(int layer, const AnimatorTransitionDesc& desc) {
    const std::string what = "layer '" + _layers[static_cast<size_t>(layer)].name + "': transition '" +
                             (desc.from.empty() ? std::string("any state") : desc.from) + "' -> '" + desc.to +
                             "'";
    Transition resolved;
    resolved.from = desc.from.empty() ? AnyState : StateIndex(layer, desc.from);
    resolved.to = StateIndex(layer, desc.to);
    // AnyState and None are both -1, so resolved.from alone cannot tell "from any state" from
    // "source not found". The authored name decides which it is. An empty target is rejected too,
    // because no state has an empty name.
    if ((!desc.from.empty() && resolved.from == None) || resolved.to == None) {
        Fail(what + " names a state the layer does not have");
        return false;
    }
    if (!desc.trigger.empty()) {
        resolved.trigger = TriggerIndex(desc.trigger);
        if (resolved.trigger == None) {
            Fail(what + " waits for unknown trigger '" + desc.trigger + "'");
            return false;
        }
    }
    // A transition without a trigger is taken on exit time alone, and the layer player looks for
    // those only on the state that is playing. One from any state or without an exit time could
    // never be taken, so it is refused here.
    if (resolved.trigger == None && (!desc.hasExitTime || resolved.from == AnyState)) {
        Fail(what + " needs a trigger, or an exit time on a named source state");
        return false;
    }
    resolved.hasExitTime = desc.hasExitTime;
    // Negative times count as 0, so such an exit time is met at once. Values that are not finite
    // fall back to one full play for the exit time and to no cross-fade for the duration.
    resolved.exitTime = std::isfinite(desc.exitTime) ? std::fmax(desc.exitTime, 0.0f) : 1.0f;
    resolved.duration = std::isfinite(desc.duration) ? std::fmax(desc.duration, 0.0f) : 0.0f;
    resolved.canTransitionToSelf = desc.canTransitionToSelf;
    _layers[static_cast<size_t>(layer)].transitions.push_back(resolved);
    ++_revision;
    return true;
}

bool AnimatorController::ResolveDefaultState(int layer, const std::string& state) {
    const int index = StateIndex(layer, state);
    if (index == None) {
        Fail("layer '" + _layers[static_cast<size_t>(layer)].name + "': default state '" + state +
             "' does not exist");
        return false;
    }
    _layers[static_cast<size_t>(layer)].defaultState = index;
    ++_revision;
    return true;
}

// ---- look-ups ------------------------------------------------------------------------------

int AnimatorController::FloatIndex(std::string_view name) const {
    // Names are unique in the resolved list, so the first match is the only one. The index holds
    // as entries are added, but Resolve may give the same name another one.
    for (size_t i = 0; i < _floats.size(); ++i) {
        if (_floats[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return None;
}

int AnimatorController::TriggerIndex(std::string_view name) const {
    for (size_t i = 0; i < _triggers.size(); ++i) {
        if (_triggers[i] == name) {
            return static_cast<int>(i);
        }
    }
    return None;
}

int AnimatorController::StateIndex(int layer, std::string_view name) const {
    // Unlike ValidLayer this logs nothing, so a caller may probe with any layer number and simply
    // gets None.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return None;
    }
    const std::vector<State>& states = _layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return None;
}

} // namespace engine
