#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorPoseBlender.h"
#include "engine/anim/AnimatorRig.h"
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
enum class AnimatorWarning : int;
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
//
// This class holds the parameters and runs the step; AnimatorLayerPlayer moves the layers through
// their states, AnimatorPoseBlender blends them, AnimatorRig binds and writes the bones and
// DispatchAnimationEvents calls the events.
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

    int LayerCount() const { return _player.LayerCount(); }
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
    // Before the first sizing: takes over the storage a destroyed Animator left behind, if any.
    void TakeKeptStorage();
    void ResetParameters(const AnimatorController& controller);
    bool EnsureBound(const AnimatorController& controller);
    void Bind(const AnimatorController& controller);
    const AnimationClip* ClipOf(const AnimatorController& controller, int layer) const;
    // Triggers a transition took are cleared; the others wait for a later frame.
    void TakeTriggeredTransitions(const AnimatorController& controller);

    bool WarnOnce(ObjectId owner, AnimatorWarning kind, std::string_view name) const;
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

    AnimatorLayerPlayer _player;
    AnimatorRig _rig;
    AnimatorPoseBlender _blender;
    bool _registered = false;
    bool _storageTaken = false;
};

} // namespace engine
