#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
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

namespace engine {

namespace {

// Kinds of warn-once entries.
enum WarningKind : int {
    NoController,
    UnknownTrigger,
    UnknownFloat,
    UnknownLayer,
    UnknownState,
    MissingBone,
    NoReceiver,
};

// Plays beyond which the normalised time stops counting (it only feeds exit times).
constexpr float NormalizedCap = 1e6f;
// Whole loops of one clip walked through in a single step; faster playback skips the rest.
constexpr int MaxLoopsPerStep = 32;

bool IsRotation(AnimatedProperty property) {
    return property == AnimatedProperty::LocalRotation;
}

// The registered operation without argument that an event of this name calls on a component.
const OperationInfo* EventOperation(const Component& component, std::string_view name) {
    const TypeRegistry* types = TypeRegistry::Find();
    const TypeInfo* type = types != nullptr ? types->Find(typeid(component)) : nullptr;
    if (type == nullptr) {
        return nullptr;
    }
    for (const OperationInfo& operation : type->Operations()) {
        if (operation.argument == ArgumentKind::None && operation.name == name) {
            return &operation;
        }
    }
    return nullptr;
}

} // namespace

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
    if (_registered) {
        if (AnimationSystem* system = Runtime::Get().FindService<AnimationSystem>()) {
            system->Remove(*this);
        }
    }
}

void Animator::Awake() {
    // Authored content sets the controller without SetController: take up its parameters now.
    if (const AnimatorController* controller = _controller.Get()) {
        SyncParameters(*controller);
    }
}

void Animator::OnEnable() {
    Runtime::Get().Service<AnimationSystem>().Add(*this);
    _registered = true;
}

void Animator::OnDisable() {
    if (AnimationSystem* system = Runtime::Get().FindService<AnimationSystem>()) {
        system->Remove(*this);
    }
    _registered = false;
}

// ---- controller and parameters -------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
    if (_controller == controller && controller != nullptr && _boundRevision == controller->Revision()) {
        return;
    }
    RestoreBindPose();
    _controller = controller;
    _bonesBound = false;
    _boundController = {};
    if (controller != nullptr) {
        ResetParameters(*controller);
    } else {
        _layers.clear();
        _floats.clear();
        _pendingTriggers.clear();
    }
}

AnimatorController* Animator::Controller() const {
    return _controller.Get();
}

void Animator::ResetParameters(const AnimatorController& controller) {
    _boundController = controller.Id();
    _boundRevision = controller.Revision();
    _floats.clear();
    for (const AnimatorFloatDesc& parameter : controller.Floats()) {
        _floats.push_back(parameter.defaultValue);
    }
    const size_t triggers = controller.Triggers().size();
    _triggerSet.assign(triggers, 0);
    _consumed.assign(triggers, 0);
    _pendingTriggers.clear();
    _pendingTriggers.reserve(triggers);
    const std::vector<AnimatorController::Layer>& layers = controller.Layers();
    _layers.clear();
    _layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        _layers[i].state = layers[i].defaultState;
        _layers[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    }
}

bool Animator::SyncParameters(const AnimatorController& controller) {
    if (_boundController != controller.Id() || _boundRevision != controller.Revision()) {
        RestoreBindPose();
        _bonesBound = false;
        ResetParameters(controller);
    }
    return true;
}

const AnimatorController* Animator::ControllerForCall(std::string_view operation) const {
    const AnimatorController* controller = _controller.Get();
    if (controller == nullptr && WarnOnce(Id(), NoController, operation)) {
        Log::Warning(TypeName(), "Animator on '" + Name() + "' has no controller; " + std::string(operation) +
                                     " is ignored");
    }
    return controller;
}

bool Animator::WarnOnce(ObjectId owner, int kind, std::string_view name) const {
    return Runtime::Get().Service<AnimationSystem>().FirstTime(owner, kind, name);
}

void Animator::SetTrigger(std::string_view name) {
    const AnimatorController* controller = ControllerForCall("SetTrigger");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    const int index = controller->TriggerIndex(name);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), UnknownTrigger, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no trigger '" + std::string(name) + "'");
        }
        return;
    }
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
        if (WarnOnce(controller->Id(), UnknownTrigger, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no trigger '" + std::string(name) + "'");
        }
        return;
    }
    if (_triggerSet[static_cast<size_t>(index)] != 0) {
        _triggerSet[static_cast<size_t>(index)] = 0;
        _pendingTriggers.erase(std::find(_pendingTriggers.begin(), _pendingTriggers.end(), index));
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorController* controller = _controller.Get();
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
        if (WarnOnce(controller->Id(), UnknownFloat, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no float '" + std::string(name) + "'");
        }
        return;
    }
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
        if (WarnOnce(controller->Id(), UnknownFloat, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no float '" + std::string(name) + "'");
        }
        return 0.0f;
    }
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
    if (layer < 0 || layer >= LayerCount()) {
        const std::string index = std::to_string(layer);
        if (WarnOnce(controller->Id(), UnknownLayer, index)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no layer " + index);
        }
        return;
    }
    if (layer > 0 && std::isfinite(weight)) {
        _layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return layer == 0 ? 1.0f : _layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetSpeed(float speed) {
    if (std::isfinite(speed)) {
        _speed = std::fmax(speed, 0.0f);
    }
}

// ---- states --------------------------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimatorController* controller = ControllerForCall("Play");
    if (controller == nullptr || !SyncParameters(*controller)) {
        return;
    }
    const int index = controller->StateIndex(layer, state);
    if (index == AnimatorController::None) {
        if (WarnOnce(controller->Id(), UnknownState, state)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': controller '" + controller->Name() +
                                         "' has no state '" + std::string(state) + "' on layer " +
                                         std::to_string(layer));
        }
        return;
    }
    StartTransition(layer, index, 0.0f);
    LayerState& current = _layers[static_cast<size_t>(layer)];
    const AnimationClip* clip = ClipOf(*controller, layer);
    const float normalized = std::isfinite(normalizedTime) ? std::fmax(normalizedTime, 0.0f) : 0.0f;
    if (clip != nullptr && clip->Length() > 0.0f) {
        const float time = normalized * clip->Length();
        current.time = clip->Loop() ? Mathf::Repeat(time, clip->Length()) : std::fmin(time, clip->Length());
        current.time = std::fmin(current.time, clip->Length());
        current.normalized = normalized;
    }
}

std::string_view Animator::CurrentStateName(int layer) const {
    const AnimatorController* controller = _controller.Get();
    if (controller == nullptr || layer < 0 || layer >= LayerCount() ||
        static_cast<size_t>(layer) >= controller->Layers().size()) {
        return {};
    }
    const std::vector<AnimatorController::State>& states =
        controller->Layers()[static_cast<size_t>(layer)].states;
    const int state = _layers[static_cast<size_t>(layer)].state;
    return state >= 0 && state < static_cast<int>(states.size())
               ? std::string_view(states[static_cast<size_t>(state)].name)
               : std::string_view();
}

float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].normalized : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return false;
    }
    const LayerState& current = _layers[static_cast<size_t>(layer)];
    return current.fadeDuration > 0.0f && current.fadeElapsed < current.fadeDuration;
}

const AnimationClip* Animator::ClipOf(const AnimatorController& controller, int layer) const {
    const std::vector<AnimatorController::State>& states =
        controller.Layers()[static_cast<size_t>(layer)].states;
    const int state = _layers[static_cast<size_t>(layer)].state;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return states[static_cast<size_t>(state)].clip.Get();
}

int Animator::FlatStateIndex(int layer, int state) const {
    return _layerStateBase[static_cast<size_t>(layer)] + state;
}

// ---- binding -------------------------------------------------------------------------------

void Animator::Rebind() {
    RestoreBindPose();
    _bonesBound = false;
}

void Animator::RestoreBindPose() {
    for (Channel& channel : _channels) {
        Transform* target = channel.target.Get();
        if (target == nullptr) {
            continue;
        }
        switch (channel.property) {
        case AnimatedProperty::LocalPosition:
            target->SetLocalPosition(channel.bindVector);
            break;
        case AnimatedProperty::LocalRotation:
            target->SetLocalRotation(channel.bindRotation);
            break;
        case AnimatedProperty::LocalScale:
            target->SetLocalScale(channel.bindVector);
            break;
        }
    }
    _channels.clear();
}

bool Animator::EnsureBound(const AnimatorController& controller) {
    SyncParameters(controller);
    if (!_bonesBound) {
        Bind(controller);
    }
    return _layers.size() == controller.Layers().size();
}

Transform* Animator::FindBone(std::string_view target) const {
    Transform& root = GetTransform();
    if (target.empty()) {
        return &root;
    }
    if (target.find('/') != std::string_view::npos) {
        return root.Find(target);
    }
    // Depth first, leaving alone the subtrees that another Animator drives.
    struct Search {
        static Transform* In(const Transform& parent, std::string_view name) {
            for (int i = 0; i < parent.ChildCount(); ++i) {
                Transform* child = parent.GetChild(i);
                if (child->GetGameObject().GetComponent<Animator>() != nullptr) {
                    continue;
                }
                if (child->GetGameObject().Name() == name) {
                    return child;
                }
                if (Transform* found = In(*child, name)) {
                    return found;
                }
            }
            return nullptr;
        }
    };
    return Search::In(root, target);
}

int Animator::ChannelFor(Transform& target, AnimatedProperty property) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].property == property && _channels[i].target == &target) {
            return static_cast<int>(i);
        }
    }
    Channel channel;
    channel.target = &target;
    channel.property = property;
    channel.boneName = target.GetGameObject().Name();
    channel.bindRotation = target.LocalRotation();
    channel.bindVector =
        property == AnimatedProperty::LocalScale ? target.LocalScale() : target.LocalPosition();
    _channels.push_back(std::move(channel));
    return static_cast<int>(_channels.size()) - 1;
}

void Animator::Bind(const AnimatorController& controller) {
    _channels.clear();
    _layerStateBase.clear();
    _stateTrackOffset.clear();
    _stateTrackCount.clear();
    _trackChannel.clear();
    const std::vector<AnimatorController::Layer>& layers = controller.Layers();
    for (const AnimatorController::Layer& layer : layers) {
        _layerStateBase.push_back(static_cast<int>(_stateTrackOffset.size()));
        for (const AnimatorController::State& state : layer.states) {
            const AnimationClip* clip = state.clip.Get();
            _stateTrackOffset.push_back(static_cast<int>(_trackChannel.size()));
            _stateTrackCount.push_back(clip != nullptr ? static_cast<int>(clip->Tracks().size()) : 0);
            if (clip == nullptr) {
                continue;
            }
            for (const AnimationTrack& track : clip->Tracks()) {
                Transform* bone = FindBone(track.target);
                if (bone == nullptr) {
                    if (WarnOnce(clip->Id(), MissingBone, track.target)) {
                        Log::Warning(TypeName(), "Animator on '" + Name() + "': clip '" + clip->Name() +
                                                     "' animates bone '" + track.target +
                                                     "', which the model does not have");
                    }
                    _trackChannel.push_back(-1);
                    continue;
                }
                _trackChannel.push_back(ChannelFor(*bone, track.property));
            }
        }
    }
    const size_t count = _channels.size();
    _pose.assign(count, PoseValue{});
    _sample.assign(count, PoseValue{});
    _sampleSet.assign(count, 0);
    for (size_t l = 0; l < _layers.size() && l < layers.size(); ++l) {
        LayerState& state = _layers[l];
        state.output.assign(count, PoseValue{});
        state.outputSet.assign(count, 0);
        state.fadeFrom.assign(count, PoseValue{});
        state.fadeFromSet.assign(count, 0);
        const std::vector<std::string>& mask = layers[l].mask;
        state.allowed.assign(count, mask.empty() ? 1 : 0);
        for (size_t c = 0; c < count && !mask.empty(); ++c) {
            state.allowed[c] =
                std::find(mask.begin(), mask.end(), _channels[c].boneName) != mask.end() ? 1 : 0;
        }
    }
    _events.reserve(16);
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
    const float step = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds * speed : 0.0f;
    _rootMotion = {};
    _events.clear();
    TakeTriggeredTransitions(*controller);
    for (int layer = 0; layer < LayerCount(); ++layer) {
        AdvanceLayer(*controller, layer, step);
        TakeExitTransition(*controller, layer);
    }
    EvaluatePose(*controller);
    WritePose();
    if (_applyRootMotion && _rootMotion.SqrMagnitude() > 0.0f) {
        GetTransform().Translate(_rootMotion, Space::Self);
    }
    DispatchEvents();
}

void Animator::TakeTriggeredTransitions(const AnimatorController& controller) {
    if (_pendingTriggers.empty()) {
        return;
    }
    const std::vector<AnimatorController::Layer>& layers = controller.Layers();
    for (int l = 0; l < LayerCount(); ++l) {
        const std::vector<AnimatorController::Transition>& transitions =
            layers[static_cast<size_t>(l)].transitions;
        for (const int trigger : _pendingTriggers) {
            LayerState& current = _layers[static_cast<size_t>(l)];
            for (const AnimatorController::Transition& transition : transitions) {
                if (transition.trigger != trigger ||
                    (transition.from != AnimatorController::AnyState && transition.from != current.state) ||
                    (transition.hasExitTime && current.normalized < transition.exitTime)) {
                    continue;
                }
                _consumed[static_cast<size_t>(trigger)] = 1;
                // A request for the state already showing is met without restarting it.
                const bool restart = transition.to != current.state || transition.canTransitionToSelf ||
                                     transition.from != AnimatorController::AnyState;
                if (restart) {
                    StartTransition(l, transition.to, transition.duration);
                }
                break;
            }
        }
    }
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

void Animator::StartTransition(int layer, int state, float duration) {
    LayerState& current = _layers[static_cast<size_t>(layer)];
    current.fadeFrom = current.output;
    current.fadeFromSet = current.outputSet;
    current.fadeDuration = duration;
    current.fadeElapsed = 0.0f;
    current.state = state;
    current.time = 0.0f;
    current.normalized = 0.0f;
    current.entered = true;
}

void Animator::AdvanceLayer(const AnimatorController& controller, int layer, float deltaSeconds) {
    LayerState& current = _layers[static_cast<size_t>(layer)];
    const std::vector<AnimatorController::State>& states =
        controller.Layers()[static_cast<size_t>(layer)].states;
    if (current.state < 0 || current.state >= static_cast<int>(states.size())) {
        return;
    }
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
        speed *= _floats[static_cast<size_t>(state.speedParameter)];
    }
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
        current.time = to;
        current.normalized = to / length;
        return;
    }

    float time = current.time;
    float remaining = advance;
    bool inclusive = entered;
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
            time = std::fmod(remaining, length);
            break;
        }
    }
    current.time = time;
    current.normalized = std::fmin(current.normalized + advance / length, NormalizedCap);
}

void Animator::TakeExitTransition(const AnimatorController& controller, int layer) {
    LayerState& current = _layers[static_cast<size_t>(layer)];
    for (const AnimatorController::Transition& transition :
         controller.Layers()[static_cast<size_t>(layer)].transitions) {
        if (transition.trigger == AnimatorController::None && transition.hasExitTime &&
            transition.from == current.state && current.normalized >= transition.exitTime) {
            StartTransition(layer, transition.to, transition.duration);
            return;
        }
    }
}

void Animator::CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    const std::vector<AnimationEvent>& events = clip.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const float at = events[i].time;
        if ((inclusive ? at >= from : at > from) && at <= to) {
            _events.push_back({clip.Id(), static_cast<int>(i)});
        }
    }
}

void Animator::EvaluatePose(const AnimatorController& controller) {
    const size_t count = _channels.size();
    for (size_t c = 0; c < count; ++c) {
        _pose[c].vector =
            _channels[c].property == AnimatedProperty::LocalScale ? Vector3::One() : Vector3::Zero();
        _pose[c].rotation = Quaternion::Identity();
    }
    for (int l = 0; l < LayerCount(); ++l) {
        LayerState& layer = _layers[static_cast<size_t>(l)];
        const std::vector<AnimatorController::State>& states =
            controller.Layers()[static_cast<size_t>(l)].states;
        if (layer.state < 0 || layer.state >= static_cast<int>(states.size())) {
            continue;
        }
        std::fill(_sampleSet.begin(), _sampleSet.end(), uint8_t{0});
        if (const AnimationClip* clip = states[static_cast<size_t>(layer.state)].clip.Get()) {
            const int flat = FlatStateIndex(l, layer.state);
            const int offset = _stateTrackOffset[static_cast<size_t>(flat)];
            const size_t tracks = std::min(static_cast<size_t>(_stateTrackCount[static_cast<size_t>(flat)]),
                                           clip->Tracks().size());
            for (size_t j = 0; j < tracks; ++j) {
                const int c = _trackChannel[static_cast<size_t>(offset) + j];
                if (c < 0 || layer.allowed[static_cast<size_t>(c)] == 0) {
                    continue;
                }
                const AnimationTrack& track = clip->Tracks()[j];
                PoseValue& sample = _sample[static_cast<size_t>(c)];
                if (IsRotation(track.property)) {
                    sample.rotation = clip->SampleRotation(track, layer.time);
                } else {
                    sample.vector = clip->Sample(track, layer.time);
                }
                _sampleSet[static_cast<size_t>(c)] = 1;
            }
        }
        const bool fading = layer.fadeDuration > 0.0f && layer.fadeElapsed < layer.fadeDuration;
        const float fade = fading ? layer.fadeElapsed / layer.fadeDuration : 1.0f;
        const float weight = l == 0 ? 1.0f : layer.weight;
        for (size_t c = 0; c < count; ++c) {
            const bool hasFrom = fading && layer.fadeFromSet[c] != 0;
            if (_sampleSet[c] == 0 && !hasFrom) {
                layer.outputSet[c] = 0;
                continue;
            }
            const bool rotation = IsRotation(_channels[c].property);
            const PoseValue& target = _sampleSet[c] != 0 ? _sample[c] : _pose[c];
            const PoseValue& from = hasFrom ? layer.fadeFrom[c] : _pose[c];
            PoseValue value = target;
            if (fading) {
                if (rotation) {
                    value.rotation = Quaternion::Slerp(from.rotation, target.rotation, fade);
                } else {
                    value.vector = Vector3::LerpUnclamped(from.vector, target.vector, fade);
                }
            }
            layer.output[c] = value;
            layer.outputSet[c] = 1;
            if (weight >= 1.0f) {
                _pose[c] = value;
            } else if (rotation) {
                _pose[c].rotation = Quaternion::Slerp(_pose[c].rotation, value.rotation, weight);
            } else {
                _pose[c].vector = Vector3::LerpUnclamped(_pose[c].vector, value.vector, weight);
            }
        }
        if (!fading) {
            layer.fadeDuration = 0.0f;
        }
    }
}

void Animator::WritePose() {
    for (size_t c = 0; c < _channels.size(); ++c) {
        Channel& channel = _channels[c];
        Transform* target = channel.target.Get();
        if (target == nullptr) {
            continue;
        }
        const PoseValue& value = _pose[c];
        if (IsRotation(channel.property)) {
            const Quaternion rotation = channel.bindRotation * value.rotation;
            if (!channel.written || !(rotation == channel.writtenRotation)) {
                target->SetLocalRotation(rotation);
                channel.writtenRotation = rotation;
            }
        } else {
            const bool scale = channel.property == AnimatedProperty::LocalScale;
            const Vector3 vector =
                scale ? Vector3::Scale(channel.bindVector, value.vector) : channel.bindVector + value.vector;
            if (!channel.written || !(vector == channel.writtenVector)) {
                if (scale) {
                    target->SetLocalScale(vector);
                } else {
                    target->SetLocalPosition(vector);
                }
                channel.writtenVector = vector;
            }
        }
        channel.written = true;
    }
}

void Animator::DispatchEvents() {
    if (_events.empty()) {
        return;
    }
    const ObjectId self = Id();
    for (size_t i = 0; i < _events.size(); ++i) {
        if (!IsActiveAndEnabled()) {
            break;
        }
        const PendingEvent pending = _events[i];
        const auto* clip = static_cast<const AnimationClip*>(Object::Find(pending.clip));
        if (clip == nullptr || pending.index >= static_cast<int>(clip->Events().size())) {
            continue;
        }
        const std::string_view name = clip->Events()[static_cast<size_t>(pending.index)].name;
        GameObject& object = GetGameObject();
        bool received = false;
        for (size_t k = 0; k < object.ComponentCount(); ++k) {
            Component& component = object.ComponentAt(k);
            if (!component.Enabled() || component.IsBeingDestroyed()) {
                continue;
            }
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component)) {
                receiver->OnAnimationEvent(name);
            } else if (const OperationInfo* operation = EventOperation(component, name)) {
                operation->call->Call(component, nullptr);
            } else {
                continue;
            }
            received = true;
            // A handler may have destroyed this object outright: touch nothing of it then.
            if (Object::Find(self) != this) {
                return;
            }
        }
        if (!received && WarnOnce(clip->Id(), NoReceiver, name)) {
            Log::Warning(TypeName(), "Animator on '" + Name() + "': event '" + std::string(name) +
                                         "' of clip '" + clip->Name() + "' has no receiver on the object");
        }
    }
    _events.clear();
}

} // namespace engine
