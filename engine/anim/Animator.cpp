/*
 * Plays a controller's states on the bones of an object. Calls such as SetTrigger, SetFloat and
 * Play only change stored parameters and layer states; the bones move in Advance, which takes
 * triggers, advances the layers, blends and writes the pose, applies root motion and sends events
 * last. Two bindings are kept: the controller's id and revision cover parameters and layers, while
 * _bonesBound covers the rig and blender. Calls that store an index-based value sync the first
 * binding beforehand, as indices hold only for the revision they were looked up in.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventDispatch.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

void DeclareEnum(EnumBuilder<AnimatorUpdateMode>& values) {
    values.Value("Normal", AnimatorUpdateMode::Normal)
        .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
}

void Animator::Declare(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::_controller)
        .Field("speed", &Animator::_speed)
        .Field("applyRootMotion", &Animator::_applyRootMotion)
        .Field("updateMode", &Animator::_updateMode)
        .Operation("Rebind", &Animator::Rebind);
}

Animator::~Animator() {
    // The service may already be gone, and then the storage simply dies with this object.
    AnimationSystem* system = Runtime::Get().FindService<AnimationSystem>();
    if (system == nullptr) {
        return;
    }
    // Still set when OnDisable has not run; without this the system would keep a pointer to a
    // destroyed Animator.
    if (_registered) {
        system->Remove(*this);
    }
    // One that never played has nothing worth handing on.
    if (!_storageTaken) {
        return;
    }
    // The bones go with this object: only the storage is handed on.
    _rig.Forget();
    // Events still waiting here must not reach the next Animator that takes this storage.
    _player.ClearEvents();
    system->KeepStorage(AnimatorStorage{std::move(_floats), std::move(_triggerSet),
                                        std::move(_pendingTriggers), std::move(_consumed), std::move(_player),
                                        std::move(_rig), std::move(_blender)});
}

// Runs once per Animator, before its parameters are first filled in. What it takes still holds
// another Animator's values, so ResetParameters overwrites the lists right after, and the rig and
// blender are bound again before use.
void Animator::TakeKeptStorage() {
    if (_storageTaken) {
        return;
    }
    // Set even when nothing is kept: from here on this Animator has storage of its own to hand on
    // when destroyed.
    _storageTaken = true;
    AnimationSystem* system = Runtime::Get().FindService<AnimationSystem>();
    AnimatorStorage kept;
    if (system == nullptr || !system->TakeStorage(kept)) {
        return;
    }

    _floats = std::move(kept.floats);
    _triggerSet = std::move(kept.triggerSet);
    _pendingTriggers = std::move(kept.pendingTriggers);
    _consumed = std::move(kept.consumed);
    _player = std::move(kept.player);
    _rig = std::move(kept.rig);
    _blender = std::move(kept.blender);
}

void Animator::Awake() {
    // Authored content sets the controller without SetController: take up its parameters now.
    if (const AnimatorController* controller = _controller.Get()) {
        // Only parameters and layers are set up here; the bones wait for the first Advance.
        SyncParameters(*controller);
    }
}

void Animator::OnEnable() {
    Runtime::Get().Service<AnimationSystem>().Add(*this);
    _registered = true;
}

// Pose, layer states and triggers stay as they are, so enabling the Animator again carries on from
// there.
void Animator::OnDisable() {
    if (AnimationSystem* system = Runtime::Get().FindService<AnimationSystem>()) {
        system->Remove(*this);
    }
    _registered = false;
}

// ---- controller and parameters -------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
    // Setting the same controller again, at the same revision, leaves states, floats and triggers
    // alone, so repeated calls don't restart the animation.
    if (_controller == controller && controller != nullptr && _boundRevision == controller->Revision()) {
        return;
    }
    // The bones go back while the rig still knows them, because clip values are relative to the
    // bind pose.
    _rig.RestoreBindPose();
    _controller = controller;
    _bonesBound = false;
    _boundController = {};
    if (controller != nullptr) {
        ResetParameters(*controller);
    } else {
        _player.Clear();
        _floats.clear();
        _pendingTriggers.clear();
    }
}

AnimatorController* Animator::Controller() const {
    return _controller.Get();
}

void Animator::ResetParameters(const AnimatorController& controller) {
    // Has to come first: it replaces the very lists that are filled below.
    TakeKeptStorage();
    _boundController = controller.Id();
    _boundRevision = controller.Revision();
    _floats.clear();
    for (const AnimatorFloatDesc& parameter : controller.Floats()) {
        _floats.push_back(parameter.defaultValue);
    }
    const size_t triggers = controller.Triggers().size();
    // One entry per trigger, so an index from TriggerIndex fits both lists.
    _triggerSet.assign(triggers, 0);
    _consumed.assign(triggers, 0);
    _pendingTriggers.clear();
    // A trigger is listed once at most, so this room is enough for as long as the binding lasts.
    _pendingTriggers.reserve(triggers);
    _player.Reset(controller);
}

bool Animator::SyncParameters(const AnimatorController& controller) {
    // A new revision counts like a new controller, since its indices may have moved. Floats return
    // to their defaults, set triggers are dropped and the layers are reset.
    if (_boundController != controller.Id() || _boundRevision != controller.Revision()) {
        _rig.RestoreBindPose();
        _bonesBound = false;
        ResetParameters(controller);
    }
    return true;
}

const AnimatorController* Animator::ControllerForCall(std::string_view operation) const {
    const AnimatorController* controller = _controller.Get();
    // The key is this Animator and the operation, so SetTrigger and Play without a controller each
    // warn once.
    if (controller == nullptr && WarnOnce(Id(), AnimatorWarning::NoController, operation)) {
        Log::Warning(TypeName(), "Animator on '" + Name() + "' has no controller; " + std::string(operation) +
                                     " is ignored");
    }
    return controller;
}

// The owner sets how far a warning reaches: this Animator's id for a missing controller, the
// controller's id for unknown names, which are then reported once for all Animators sharing it.
bool Animator::WarnOnce(ObjectId owner, AnimatorWarning kind, std::string_view name) const {
    return Runtime::Get().Service<AnimationSystem>().FirstTime(owner, kind, name);
}

void Animator::SetTrigger(std::string_view name) {
    const AnimatorController* controller = ControllerForCall("SetTrigger");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    const int index = controller->TriggerIndex(name);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownTrigger, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no trigger '" + std::string(name) + "'");
        }
        return;
    }
    // Setting a trigger again moves it to the back: with 2 and 5 pending, setting 2 leaves 5, 2.
    // The flag is set exactly while the index is in the list, so the search finds it.
    if (_triggerSet[static_cast<size_t>(index)] != 0) {
        _pendingTriggers.erase(std::find(_pendingTriggers.begin(), _pendingTriggers.end(), index));
    }
    _triggerSet[static_cast<size_t>(index)] = 1;
    _pendingTriggers.push_back(index);
}

void Animator::ResetTrigger(std::string_view name) {
    const AnimatorController* controller = ControllerForCall("ResetTrigger");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    const int index = controller->TriggerIndex(name);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownTrigger, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no trigger '" + std::string(name) + "'");
        }
        return;
    }
    // Flag and list entry go together, or a later SetTrigger would search for an index that isn't
    // there. A trigger that is not set needs nothing.
    if (_triggerSet[static_cast<size_t>(index)] != 0) {
        _triggerSet[static_cast<size_t>(index)] = 0;
        _pendingTriggers.erase(std::find(_pendingTriggers.begin(), _pendingTriggers.end(), index));
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorController* controller = _controller.Get();
    // A const call can't sync, and flags from another revision may belong to other triggers, so
    // the answer is false.
    if (controller == nullptr || _boundRevision != controller->Revision()) {
        return false;
    }
    const int index = controller->TriggerIndex(name);
    return index != AnimatorController::None && _triggerSet[static_cast<size_t>(index)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const AnimatorController* controller = ControllerForCall("SetFloat");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    const int index = controller->FloatIndex(name);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownFloat, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no float '" + std::string(name) + "'");
        }
        return;
    }
    // NaN and infinities are dropped without a warning, and the previous value stays.
    if (std::isfinite(value)) {
        _floats[static_cast<size_t>(index)] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorController* controller = ControllerForCall("GetFloat");
    if (controller == nullptr) {
        return 0.0f;
    }
    const int index = controller->FloatIndex(name);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownFloat, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no float '" + std::string(name) + "'");
        }
        return 0.0f;
    }
    // Values of another revision may belong to other floats. The default is the value the next
    // sync will store.
    if (_boundRevision != controller->Revision() || static_cast<size_t>(index) >= _floats.size()) {
        return controller->Floats()[static_cast<size_t>(index)].defaultValue;
    }
    return _floats[static_cast<size_t>(index)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    const AnimatorController* controller = ControllerForCall("SetLayerWeight");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    // LayerCount is asked after the sync, so it matches the controller as it is now.
    if (layer < 0 || layer >= LayerCount()) {
        const std::string index = std::to_string(layer);
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownLayer, index)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no layer " + index);
        }
        return;
    }
    // Layer 0 is the base and stays at full weight; setting it does nothing and gives no warning.
    // Other weights are clamped, so 1.5 becomes 1.
    if (layer > 0 && std::isfinite(weight)) {
        _player.Layers()[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return layer == 0 ? 1.0f : _player.Layers()[static_cast<size_t>(layer)].weight;
}

void Animator::SetSpeed(float speed) {
    if (std::isfinite(speed)) {
        // A negative speed becomes 0, which holds the animation rather than playing it backwards.
        _speed = std::fmax(speed, 0.0f);
    }
}

// ---- states --------------------------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimatorController* controller = ControllerForCall("Play");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    // A layer the controller lacks has to come back as None here, since the indexing below relies
    // on it.
    const int index = controller->StateIndex(layer, state);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), AnimatorWarning::UnknownState, state)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no state '" + std::string(state) + "' on layer " +
                                         std::to_string(layer));
        }
        return;
    }
    // Comes before the time is set, because both ClipOf and the time below refer to the state
    // started here.
    _player.StartTransition(layer, index, 0.0f);
    AnimatorLayerState& current = _player.Layers()[static_cast<size_t>(layer)];
    const AnimationClip* clip = ClipOf(*controller, layer);
    const float normalized = std::isfinite(normalizedTime) ? std::fmax(normalizedTime, 0.0f) : 0.0f;
    // Without a clip, or with one of length 0, there is no time to convert, and the layer stays as
    // the transition left it.
    if (clip != nullptr && clip->Length() > 0.0f) {
        const float time = normalized * clip->Length();
        // A normalized time of 2.25 on a clip of 2 s is 4.5 s: looping gives 0.5 s, not looping
        // gives the end at 2 s. The normalized value keeps its 2.25 in both cases, whole plays
        // included.
        current.time = clip->Loop() ? Mathf::Repeat(time, clip->Length()) : std::fmin(time, clip->Length());
        current.time = std::fmin(current.time, clip->Length());
        current.normalized = normalized;
    }
}

std::string_view Animator::CurrentStateName(int layer) const {
    const AnimatorController* controller = _controller.Get();
    // Checked against both the player and the controller, because this const call does not sync
    // and the controller may have changed since. The returned view points into the controller's
    // own state name and lasts no longer than that.
    if (controller == nullptr || layer < 0 || layer >= LayerCount() ||
        static_cast<size_t>(layer) >= controller->Layers().size()) {
        return {};
    }
    const std::vector<AnimatorController::State>& states =
        controller->Layers()[static_cast<size_t>(layer)].states;
    const int state = _player.Layers()[static_cast<size_t>(layer)].state;
    return state >= 0 && state < static_cast<int>(states.size())
               ? std::string_view(states[static_cast<size_t>(state)].name)
               : std::string_view();
}

float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _player.Layers()[static_cast<size_t>(layer)].normalized
                                              : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return false;
    }
    return _player.Layers()[static_cast<size_t>(layer)].InTransition();
}

// The caller vouches for the layer, in the player and the controller alike. Null means that the
// layer has no valid state or that its state has no clip.
const AnimationClip* Animator::ClipOf(const AnimatorController& controller, int layer) const {
    const std::vector<AnimatorController::State>& states =
        controller.Layers()[static_cast<size_t>(layer)].states;
    const int state = _player.Layers()[static_cast<size_t>(layer)].state;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return states[static_cast<size_t>(state)].clip.Get();
}

// ---- binding -------------------------------------------------------------------------------

void Animator::Rebind() {
    // Only the bones are looked up again, on the next Advance; parameters, states and pending
    // triggers are kept.
    _rig.RestoreBindPose();
    _bonesBound = false;
}

bool Animator::EnsureBound(const AnimatorController& controller) {
    // Goes first because it may clear _bonesBound, which the next check reads.
    SyncParameters(controller);
    if (!_bonesBound) {
        Bind(controller);
    }
    // When the layer counts differ, Advance leaves this frame out instead of indexing past the
    // shorter list.
    return _player.Layers().size() == controller.Layers().size();
}

void Animator::Bind(const AnimatorController& controller) {
    // The blender is prepared from the rig, so the rig must be bound before it.
    _rig.Bind(*this, controller);
    _blender.Prepare(_rig, controller, _player.Layers());
    _player.ReserveEvents(16);
    _bonesBound = true;
}

// ---- playback ------------------------------------------------------------------------------

void Animator::Advance(float deltaSeconds) {
    const AnimatorController* controller = _controller.Get();
    if (controller == nullptr || !EnsureBound(*controller)) {
        return;
    }
    // Authored content sets the speed without SetSpeed's checks.
    const float speed = std::isfinite(_speed) && _speed > 0.0f ? _speed : 0.0f;
    // A delta of 0.02 s at speed 1.5 gives a step of 0.03 s. A step of 0 still goes through
    // everything below, so a state chosen with Play shows up even while the speed is 0.
    const float step = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds * speed : 0.0f;
    _player.BeginStep();
    // Before the layers advance, so a transition triggered since the last frame already gets this
    // step.
    TakeTriggeredTransitions(*controller);
    _player.Advance(*controller, step, _floats);
    _blender.Evaluate(_rig, *controller, _player.Layers());
    _rig.Write(_blender.Pose());
    const Vector3 rootMotion = _player.RootMotion();
    // Space::Self moves the object along its own facing. The test leaves the transform untouched
    // when there is no motion.
    if (_applyRootMotion && rootMotion.SqrMagnitude() > 0.0f) {
        GetTransform().Translate(rootMotion, Space::Self);
    }
    // Handlers run last, when the pose and root motion are in place. On false this Animator no
    // longer exists, so not even its event list may be cleared. If a handler merely disabled it,
    // the result is true and the undelivered events are dropped.
    if (!_player.Events().empty() && DispatchAnimationEvents(*this, _player.Events())) {
        _player.ClearEvents();
    }
}

void Animator::TakeTriggeredTransitions(const AnimatorController& controller) {
    if (_pendingTriggers.empty()) {
        return;
    }
    // The player marks in _consumed the triggers that started a transition; the others stay set
    // and are tried again on later frames.
    _player.TakeTriggeredTransitions(controller, _pendingTriggers, _consumed);
    // Closes the gaps in place and keeps the order: with 3, 1, 4 pending and 1 consumed, the list
    // becomes 3, 4. The write position can't overtake the read position. Each consumed mark is
    // cleared on the way, leaving the list all zero for the next frame.
    size_t kept = 0;
    for (const int trigger : _pendingTriggers) {
        if (_consumed[static_cast<size_t>(trigger)] != 0) {
            _consumed[static_cast<size_t>(trigger)] = 0;
            _triggerSet[static_cast<size_t>(trigger)] = 0;
        } else {
            _pendingTriggers[kept++] = trigger;
        }
    }
    _pendingTriggers.resize(kept);
}

} // namespace engine
