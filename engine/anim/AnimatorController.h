#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/data/DataAsset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

struct AnimatorFloatDesc {
    std::string name;
    float defaultValue = 0.0f;

    static void Declare(TypeBuilder<AnimatorFloatDesc>& type);
};

// A state of a layer: a clip (none holds the pose below) played at a speed, optionally multiplied
// by a float parameter (a fire rate driving a shooting clip, for example).
struct AnimatorStateDesc {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter; // empty: none

    static void Declare(TypeBuilder<AnimatorStateDesc>& type);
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

    static void Declare(TypeBuilder<AnimatorTransitionDesc>& type);
};

struct AnimatorLayerDesc {
    std::string name;
    float defaultWeight = 0.0f;
    std::vector<std::string> mask; // bone names; empty: every bone
    std::string defaultState;      // empty: the first state
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;

    static void Declare(TypeBuilder<AnimatorLayerDesc>& type);
};

// A data asset describing how an Animator plays clips: float and trigger parameters and layers
// of states joined by transitions. Layer 0 is the base layer, always at full weight; higher layers
// override the ones below by their weight, on the bones of their mask.
//
// It holds its authored description (names everywhere) and the resolved form animators play
// (indices). Code builds it with the Add functions, which resolve each addition at once; loaded
// content is resolved as a whole by Resolve. Entries that name something unknown or repeat a name
// are logged as errors and left out.
class AnimatorController final : public DataAsset {
public:
    static void Declare(TypeBuilder<AnimatorController>& type);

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
        int defaultState = 0;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name);

    // Each returns the new resolved index, or None after logging why.
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddTrigger(std::string name);
    int AddLayer(std::string name, float defaultWeight = 0.0f, std::vector<std::string> mask = {});
    int AddState(int layer, AnimatorStateDesc state);
    bool AddTransition(int layer, AnimatorTransitionDesc transition);
    bool SetDefaultState(int layer, std::string defaultState);

    // Rebuilds the resolved form from the authored description, logging every fault.
    void Resolve();
    void OnEnable() override { Resolve(); }

    const std::vector<AnimatorFloatDesc>& FloatDescs() const { return floats; }
    const std::vector<std::string>& TriggerDescs() const { return triggers; }
    const std::vector<AnimatorLayerDesc>& LayerDescs() const { return layers; }

    int FloatIndex(std::string_view name) const;
    int TriggerIndex(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;

    const std::vector<AnimatorFloatDesc>& Floats() const { return _floats; }
    const std::vector<std::string>& Triggers() const { return _triggers; }
    const std::vector<Layer>& Layers() const { return _layers; }
    // Rises with every change, so animators using the controller know to rebind.
    uint32_t Revision() const { return _revision; }

private:
    int ResolveFloat(const AnimatorFloatDesc& desc);
    int ResolveTrigger(const std::string& name);
    void ResolveLayer(const AnimatorLayerDesc& desc);
    int ResolveState(int layer, const AnimatorStateDesc& desc);
    bool ResolveTransition(int layer, const AnimatorTransitionDesc& desc);
    bool ResolveDefaultState(int layer, const std::string& state);
    bool ValidLayer(int layer, std::string_view what) const;
    void Fail(std::string_view message) const;

    // Authored.
    std::vector<AnimatorFloatDesc> floats;
    std::vector<std::string> triggers;
    std::vector<AnimatorLayerDesc> layers;

    std::vector<AnimatorFloatDesc> _floats;
    std::vector<std::string> _triggers;
    std::vector<Layer> _layers;
    uint32_t _revision = 1;
};

} // namespace engine
