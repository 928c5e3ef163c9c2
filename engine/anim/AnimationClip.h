#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The part of a transform a track drives. Values are relative to the pose the model was built in
// (its bind pose): positions are added to it, rotations (Euler degrees) applied after it, scales
// multiplied with it. So one clip fits every model built to the same bone names.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct AnimationKey {
    float time = 0.0f; // seconds
    Vector3 value;
};

// A procedural track: offset + amplitude * sin(2 pi (cycles * time / length + phase)) per axis.
// Whole numbers of cycles loop seamlessly.
struct AnimationWave {
    Vector3 offset;
    Vector3 amplitude;
    float cycles = 1.0f;
    float phase = 0.0f; // in cycles
};

struct AnimationTrack {
    // A bone: the name of a descendant of the animated object, a '/' path below it, or empty for
    // the animated object itself.
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalRotation;
    bool procedural = false;
    std::vector<AnimationKey> keys; // keyframed tracks, sorted by time, linear in between
    AnimationWave wave;             // procedural tracks
};

// A named operation to call on the animated object's components when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A data asset: pose tracks on named bones over a length in seconds, events at clip times and an
// optional root-motion track (the animated object's own displacement, in its facing, applied
// only when the animator has root motion switched on).
class AnimationClip final : public Object {
public:
    AnimationClip(std::string name, float length, bool loop);

    float Length() const { return _length; }
    bool Loop() const { return _loop; }

    // Keys are sorted by time; times outside [0, Length] are clamped into it.
    void AddKeyframedTrack(std::string target, AnimatedProperty property, std::vector<AnimationKey> keys);
    void AddWaveTrack(std::string target, AnimatedProperty property, const AnimationWave& wave);
    // Times are clamped into the clip; on a looping clip the end is the start of the next cycle.
    void AddEvent(float time, std::string name);
    void SetRootMotion(std::vector<AnimationKey> positionKeys);

    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    bool HasRootMotion() const { return !_rootMotion.empty(); }

    Vector3 Sample(const AnimationTrack& track, float time) const;
    Vector3 SampleRootMotion(float time) const;

private:
    float ClampTime(float time) const;

    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
    std::vector<AnimationKey> _rootMotion;
};

} // namespace engine
