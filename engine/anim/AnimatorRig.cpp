/*
 * Ties the tracks of a controller's clips to bone properties and applies finished poses to them.
 * Bind resolves the bones, records their current local values as the bind pose and fills flat
 * tables that lead from layer and state to a channel number per track. Write then combines each
 * pose value with the recorded bind value, and RestoreBindPose puts the recorded values back.
 * Channel numbers are positions in one vector, shared with the pose buffers, so they hold only
 * until the next binding.
 */
#include "engine/anim/AnimatorRig.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <string>

namespace engine {

namespace {

bool IsRotation(AnimatedProperty property) {
    return property == AnimatedProperty::LocalRotation;
}

// Depth first, leaving alone the subtrees that another Animator drives.
Transform* FindBelow(const Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        // Tested before the name, so an object with its own Animator is not matched either, even
        // if its name fits.
        if (child->GetGameObject().GetComponent<Animator>() != nullptr) {
            continue;
        }
        if (child->GetGameObject().Name() == name) {
            return child;
        }
        // The child's whole subtree is searched before its next sibling; with duplicate names the
        // first in that order wins.
        if (Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// An empty target means the animated object itself, a target with a slash is looked up as a path
// from the root, and a plain name is searched at any depth.
Transform* FindBone(Transform& root, std::string_view target) {
    if (target.empty()) {
        return &root;
    }
    if (target.find('/') != std::string_view::npos) {
        return root.Find(target);
    }
    return FindBelow(root, target);
}

} // namespace

// The bones must stand in their bind pose when this runs, because ChannelFor records whatever they
// hold; Forget does not move them back. States are numbered across layers: with four states in
// layer 0 and two in layer 1, the layer bases are 0 and 4, and state 1 of layer 1 has the flat
// index 5.
void AnimatorRig::Bind(const Component& owner, const AnimatorController& controller) {
    Forget();
    Transform& root = owner.GetTransform();
    for (const AnimatorController::Layer& layer : controller.Layers()) {
        _layerStateBase.push_back(static_cast<int>(_stateTrackOffset.size()));
        for (const AnimatorController::State& state : layer.states) {
            const AnimationClip* clip = state.clip.Get();
            // Pushed for states without a clip too, with a count of 0, so that the flat state
            // index fits both tables.
            _stateTrackOffset.push_back(static_cast<int>(_trackChannel.size()));
            _stateTrackCount.push_back(clip != nullptr ? static_cast<int>(clip->Tracks().size()) : 0);
            if (clip == nullptr) {
                continue;
            }
            for (const AnimationTrack& track : clip->Tracks()) {
                Transform* bone = FindBone(root, track.target);
                if (bone == nullptr) {
                    if (Runtime::Get().Service<AnimationSystem>().FirstTime(
                            clip->Id(), AnimatorWarning::MissingBone, track.target)) {
                        Log::Warning(owner.TypeName(), "Animator on '" + owner.Name() + "': clip '" +
                                                           clip->Name() + "' animates bone '" + track.target +
                                                           "', which the model does not have");
                    }
                    // The placeholder keeps one entry per track, so entry j still belongs to track
                    // j of the clip.
                    _trackChannel.push_back(-1);
                    continue;
                }
                _trackChannel.push_back(ChannelFor(*bone, track.property));
            }
        }
    }
}

std::string_view AnimatorRig::BoneName(size_t channel) const {
    const Transform* target = _channels[channel].target.Get();
    return target != nullptr ? std::string_view(target->GetGameObject().Name()) : std::string_view();
}

void AnimatorRig::Forget() {
    _channels.clear();
    _layerStateBase.clear();
    _stateTrackOffset.clear();
    _stateTrackCount.clear();
    _trackChannel.clear();
}

void AnimatorRig::RestoreBindPose() {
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
    // Without channels Write has nothing to do. The track tables stay until the next Bind clears
    // them, so bind again before evaluating a pose with this rig.
    _channels.clear();
}

// Expects at least one pose entry per channel, in channel order.
void AnimatorRig::Write(const std::vector<AnimatorPoseValue>& pose) {
    for (size_t c = 0; c < _channels.size(); ++c) {
        Channel& channel = _channels[c];
        Transform* target = channel.target.Get();
        if (target == nullptr) {
            continue;
        }
        const AnimatorPoseValue& value = pose[c];
        if (IsRotation(channel.property)) {
            const Quaternion rotation = channel.bindRotation * value.rotation;
            // Compared with the value last written, not with the bone's present one: a change made
            // elsewhere stays until the pose value changes. The written flag forces the first
            // write, when there is nothing to compare with yet.
            if (!channel.written || !(rotation == channel.writtenRotation)) {
                target->SetLocalRotation(rotation);
                channel.writtenRotation = rotation;
            }
        } else {
            const bool scale = channel.property == AnimatedProperty::LocalScale;
            // Scale multiplies and position adds: a bind scale of 2 with a value of 1.5 gives 3,
            // and a bind height of 0.9 with an offset of -0.75 gives 0.15.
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

// Tracks of different clips that animate the same property of the same bone share a channel, which
// is what lets states and layers blend there. The bind value is recorded once, when the channel is
// first made. An index is returned because the vector may move its elements as it grows.
int AnimatorRig::ChannelFor(Transform& target, AnimatedProperty property) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].property == property && _channels[i].target == &target) {
            return static_cast<int>(i);
        }
    }
    Channel channel;
    channel.target = &target;
    channel.property = property;
    channel.bindRotation = target.LocalRotation();
    channel.bindVector =
        property == AnimatedProperty::LocalScale ? target.LocalScale() : target.LocalPosition();
    _channels.push_back(std::move(channel));
    return static_cast<int>(_channels.size()) - 1;
}

} // namespace engine
