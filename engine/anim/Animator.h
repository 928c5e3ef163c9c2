#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
class Transform;
template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

enum class AnimatorUpdateMode {
    Normal,       // scaled time: a time scale of 0 stops it
    UnscaledTime, // real time: for menus that animate while the game is paused
};
void DeclareEnum(EnumBuilder<AnimatorUpdateMode>& values);

// Plays an AnimatorController on the bones below its scene object (see HumanoidBones.h for the
// names our models use). Once a frame it takes the transitions of the triggers set since the
// last frame, in the order they were set, advances every layer, blends the layers by their
// weights and writes the pose; then it calls the events the clips passed on this object's enabled
// components: OnAnimationEvent of those that are IAnimationEventReceivers, else the registered
// operation without argument named like the event (FireListener's "Fire"). Disabling it freezes
// the pose and stops events; names the controller lacks are ignored with one warning each.
//
// Bones are found by name among the object's descendants, not descending into objects with an
// Animator of their own, the first time it plays (and again after Rebind or SetController).
// Clips never move the animated object itself unless root motion is switched on.
class Animator final : public Component {
public:
    static void Declare(TypeBuilder<Animator>& type);

    Animator() = default;
    ~Animator() override;

    void SetController(AnimatorController* controller);
    AnimatorController* Controller() const;

    // A trigger stays set until a transition takes it or it is reset; setting one that is already
    // set moves it behind the others, so the last request is the one that ends up showing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Clamped to [0, 1]; the base layer always plays at full weight.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Multiplies the playback speed of every layer; negative values count as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Jumps to a state at once, without a cross-fade.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    std::string_view CurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view state) const { return CurrentStateName(layer) == state; }
    // Plays of the current state so far (1 = one full play of its clip).
    float NormalizedTime(int layer) const;
    bool IsInTransition(int layer) const;

    // Puts the bones back in their bind pose and finds them again (after the model changed).
    void Rebind();

    // One step of playback; the animation system calls it every frame.
    void Advance(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Channel {
        Ref<Transform> target;
        AnimatedProperty property = AnimatedProperty::LocalRotation;
        std::string boneName; // the bound object's name, for layer masks
        Vector3 bindVector;
        Quaternion bindRotation;
        Vector3 writtenVector;
        Quaternion writtenRotation;
        bool written = false;
    };
    // A channel's value relative to the bind pose: vector for position and scale, rotation else.
    struct PoseValue {
        Vector3 vector;
        Quaternion rotation;
    };
    struct LayerState {
        int state = 0;
        float time = 0.0f;       // seconds into the state's clip
        float normalized = 0.0f; // plays so far
        bool entered = true;     // events at the very start still to fire
        float weight = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        std::vector<PoseValue> output; // last evaluated layer pose, per channel
        std::vector<uint8_t> outputSet;
        std::vector<PoseValue> fadeFrom; // the pose the current cross-fade starts from
        std::vector<uint8_t> fadeFromSet;
        std::vector<uint8_t> allowed; // channels inside the layer mask
    };
    struct PendingEvent {
        ObjectId clip;
        int index;
    };

    void ResetParameters(const AnimatorController& controller);
    bool EnsureBound(const AnimatorController& controller);
    void Bind(const AnimatorController& controller);
    void RestoreBindPose();
    int ChannelFor(Transform& target, AnimatedProperty property);
    Transform* FindBone(std::string_view target) const;
    const AnimationClip* ClipOf(const AnimatorController& controller, int layer) const;
    int FlatStateIndex(int layer, int state) const;

    void TakeTriggeredTransitions(const AnimatorController& controller);
    void StartTransition(int layer, int state, float duration);
    void AdvanceLayer(const AnimatorController& controller, int layer, float deltaSeconds);
    void TakeExitTransition(const AnimatorController& controller, int layer);
    void CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    void EvaluatePose(const AnimatorController& controller);
    void WritePose();
    void DispatchEvents();

    bool WarnOnce(ObjectId owner, int kind, std::string_view name) const;
    bool SyncParameters(const AnimatorController& controller);
    const AnimatorController* ControllerForCall(std::string_view operation) const;

    // Authored.
    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _applyRootMotion = false;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;

    // Run time.
    ObjectId _boundController;
    uint32_t _boundRevision = 0;
    bool _bonesBound = false;

    std::vector<float> _floats;
    std::vector<uint8_t> _triggerSet;
    std::vector<int> _pendingTriggers; // in the order they were set
    std::vector<uint8_t> _consumed;
    std::vector<LayerState> _layers;

    std::vector<Channel> _channels;
    std::vector<PoseValue> _pose;
    std::vector<PoseValue> _sample;
    std::vector<uint8_t> _sampleSet;
    // Per state (flattened over layers): where its clip's track-to-channel map starts, and its size.
    std::vector<int> _layerStateBase;
    std::vector<int> _stateTrackOffset;
    std::vector<int> _stateTrackCount;
    std::vector<int> _trackChannel;

    std::vector<PendingEvent> _events;
    Vector3 _rootMotion;
    bool _registered = false;
};

} // namespace engine
