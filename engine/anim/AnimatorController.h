#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

// A state of a layer: a clip (none holds the pose below) played at a speed, optionally multiplied
// by a float parameter (a fire rate driving a shooting clip, for example).
struct AnimatorStateDesc {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    std::string speedParameter; // empty: none
};

// A transition between states of one layer. It is taken when its trigger is set (if it names one)
// and its source state has played to `exitTime` (if it has one; normalised, 1 = one full play).
struct AnimatorTransitionDesc {
    std::string from; // empty: from any state
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f; // cross-fade seconds
    // From any state, whether the trigger restarts the state the layer is already in.
    bool canTransitionToSelf = false;
};

// A data asset describing how an Animator plays clips: float and trigger parameters and layers
// of states joined by transitions. Layer 0 is the base layer, always at full weight; higher layers
// override the ones below by their weight, on the bones of their mask (all bones when empty).
class AnimatorController final : public Object {
public:
    static constexpr int AnyState = -1;
    static constexpr int None = -1;

    struct State {
        std::string name;
        Ref<const AnimationClip> clip;
        float speed = 1.0f;
        int speedParameter = None; // float index
    };
    struct Transition {
        int from = AnyState;
        int to = 0;
        int trigger = None;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct Layer {
        std::string name;
        float defaultWeight = 0.0f;
        std::vector<std::string> mask;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0; // the first state added
    };
    struct FloatParameter {
        std::string name;
        float defaultValue = 0.0f;
    };

    explicit AnimatorController(std::string name);

    // Each returns the new index, or None after logging why (a duplicate or unknown name).
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddTrigger(std::string name);
    int AddLayer(std::string name, float defaultWeight = 0.0f, std::vector<std::string> mask = {});
    int AddState(int layer, AnimatorStateDesc state);
    bool AddTransition(int layer, const AnimatorTransitionDesc& transition);
    bool SetDefaultState(int layer, std::string_view state);

    int FloatIndex(std::string_view name) const;
    int TriggerIndex(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;

    const std::vector<FloatParameter>& Floats() const { return _floats; }
    const std::vector<std::string>& Triggers() const { return _triggers; }
    const std::vector<Layer>& Layers() const { return _layers; }
    // Rises with every change, so animators using the controller know to rebind.
    uint32_t Revision() const { return _revision; }

private:
    bool ValidLayer(int layer, std::string_view what) const;
    void Fail(std::string_view message) const;

    std::vector<FloatParameter> _floats;
    std::vector<std::string> _triggers;
    std::vector<Layer> _layers;
    uint32_t _revision = 1;
};

} // namespace engine
