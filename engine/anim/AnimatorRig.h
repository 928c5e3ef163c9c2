#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
class Component;
class Transform;

// A channel's value relative to its bind pose: a vector for position and scale, a rotation else.
struct AnimatorPoseValue {
    Vector3 vector;
    Quaternion rotation;
};

// The bones an Animator drives. Binding gives every track of the controller's clips a channel
// (one property of one bone, found by name below the animated object, not descending into objects
// with an Animator of their own) and remembers each channel's bind pose; poses are written
// relative to it, and only where they changed.
class AnimatorRig {
public:
    // Binds afresh below `owner`'s object; a track whose bone is missing stays unbound, with one
    // warning per clip and bone.
    void Bind(const Component& owner, const AnimatorController& controller);
    // Puts every bound bone back in its bind pose and forgets the bindings.
    void RestoreBindPose();
    void Write(const std::vector<AnimatorPoseValue>& pose);
    // Forgets the bindings without touching the bones, keeping the tables' storage for the next
    // binding (of this rig or of the one it is handed to).
    void Forget();

    size_t ChannelCount() const { return _channels.size(); }
    AnimatedProperty Property(size_t channel) const { return _channels[channel].property; }
    // The bound object's name, for layer masks (empty once the object is gone).
    std::string_view BoneName(size_t channel) const;
    // The channel each track of a state's clip drives (-1: unbound), TrackCount of them.
    const int* TrackChannels(int layer, int state) const {
        return _trackChannel.data() + _stateTrackOffset[FlatStateIndex(layer, state)];
    }
    size_t TrackCount(int layer, int state) const {
        return static_cast<size_t>(_stateTrackCount[FlatStateIndex(layer, state)]);
    }

private:
    struct Channel {
        Ref<Transform> target;
        AnimatedProperty property = AnimatedProperty::LocalRotation;
        Vector3 bindVector;
        Quaternion bindRotation;
        Vector3 writtenVector;
        Quaternion writtenRotation;
        bool written = false;
    };

    size_t FlatStateIndex(int layer, int state) const {
        return static_cast<size_t>(_layerStateBase[static_cast<size_t>(layer)] + state);
    }
    int ChannelFor(Transform& target, AnimatedProperty property);

    std::vector<Channel> _channels;
    // Per state (flattened over layers): where its clip's track-to-channel map starts, and its size.
    std::vector<int> _layerStateBase;
    std::vector<int> _stateTrackOffset;
    std::vector<int> _stateTrackCount;
    std::vector<int> _trackChannel;
};

} // namespace engine
