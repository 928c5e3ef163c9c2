#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <cmath>

namespace engine {

AnimatorController::AnimatorController(std::string name) {
    SetName(std::move(name));
}

void AnimatorController::Fail(std::string_view message) const {
    Log::Error(TypeNameOf<AnimatorController>(),
               "Animator controller '" + Name() + "': " + std::string(message));
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    if (name.empty() || FloatIndex(name) != None) {
        Fail("float parameter '" + name + "' is empty or declared twice");
        return None;
    }
    _floats.push_back({std::move(name), std::isfinite(defaultValue) ? defaultValue : 0.0f});
    ++_revision;
    return static_cast<int>(_floats.size()) - 1;
}

int AnimatorController::AddTrigger(std::string name) {
    if (name.empty() || TriggerIndex(name) != None) {
        Fail("trigger '" + name + "' is empty or declared twice");
        return None;
    }
    _triggers.push_back(std::move(name));
    ++_revision;
    return static_cast<int>(_triggers.size()) - 1;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight, std::vector<std::string> mask) {
    Layer layer;
    layer.name = std::move(name);
    layer.defaultWeight =
        std::isfinite(defaultWeight) ? std::fmin(std::fmax(defaultWeight, 0.0f), 1.0f) : 0.0f;
    layer.mask = std::move(mask);
    _layers.push_back(std::move(layer));
    ++_revision;
    return static_cast<int>(_layers.size()) - 1;
}

bool AnimatorController::ValidLayer(int layer, std::string_view what) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        Fail(std::string(what) + " names layer " + std::to_string(layer) + ", which does not exist");
        return false;
    }
    return true;
}

int AnimatorController::AddState(int layer, AnimatorStateDesc state) {
    if (!ValidLayer(layer, "state '" + state.name + "'")) {
        return None;
    }
    Layer& target = _layers[static_cast<size_t>(layer)];
    if (state.name.empty() || StateIndex(layer, state.name) != None) {
        Fail("layer '" + target.name + "': state '" + state.name + "' is empty or declared twice");
        return None;
    }
    int speedParameter = None;
    if (!state.speedParameter.empty()) {
        speedParameter = FloatIndex(state.speedParameter);
        if (speedParameter == None) {
            Fail("state '" + state.name + "' takes its speed from unknown float '" + state.speedParameter +
                 "'");
            return None;
        }
    }
    target.states.push_back(State{std::move(state.name), Ref<const AnimationClip>(state.clip),
                                  std::isfinite(state.speed) ? state.speed : 1.0f, speedParameter});
    ++_revision;
    return static_cast<int>(target.states.size()) - 1;
}

bool AnimatorController::AddTransition(int layer, const AnimatorTransitionDesc& transition) {
    const std::string what = "transition '" + transition.from + "' -> '" + transition.to + "'";
    if (!ValidLayer(layer, what)) {
        return false;
    }
    Transition resolved;
    resolved.from = transition.from.empty() ? AnyState : StateIndex(layer, transition.from);
    resolved.to = StateIndex(layer, transition.to);
    if ((!transition.from.empty() && resolved.from == None) || resolved.to == None) {
        Fail(what + " names a state layer " + std::to_string(layer) + " does not have");
        return false;
    }
    if (!transition.trigger.empty()) {
        resolved.trigger = TriggerIndex(transition.trigger);
        if (resolved.trigger == None) {
            Fail(what + " waits for unknown trigger '" + transition.trigger + "'");
            return false;
        }
    }
    if (resolved.trigger == None && (!transition.hasExitTime || resolved.from == AnyState)) {
        Fail(what + " needs a trigger, or an exit time on a named source state");
        return false;
    }
    resolved.hasExitTime = transition.hasExitTime;
    resolved.exitTime = std::isfinite(transition.exitTime) ? std::fmax(transition.exitTime, 0.0f) : 1.0f;
    resolved.duration = std::isfinite(transition.duration) ? std::fmax(transition.duration, 0.0f) : 0.0f;
    resolved.canTransitionToSelf = transition.canTransitionToSelf;
    _layers[static_cast<size_t>(layer)].transitions.push_back(resolved);
    ++_revision;
    return true;
}

bool AnimatorController::SetDefaultState(int layer, std::string_view state) {
    if (!ValidLayer(layer, "default state '" + std::string(state) + "'")) {
        return false;
    }
    const int index = StateIndex(layer, state);
    if (index == None) {
        Fail("default state '" + std::string(state) + "' does not exist");
        return false;
    }
    _layers[static_cast<size_t>(layer)].defaultState = index;
    ++_revision;
    return true;
}

int AnimatorController::FloatIndex(std::string_view name) const {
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
