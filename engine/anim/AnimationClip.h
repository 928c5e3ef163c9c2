#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

// The part of a transform a track drives. Values are relative to the pose the model was built in
// (its bind pose): positions are added to it, rotations (Euler degrees) applied after it, scales
// multiplied with it. So one clip fits every model built to the same bone names.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };
void DeclareEnum(EnumBuilder<AnimatedProperty>& values);

struct AnimationKey {
    float time = 0.0f; // seconds
    Vector3 value;

    static void Declare(TypeBuilder<AnimationKey>& type);
};

// A procedural track: offset + amplitude * sin(2 pi (cycles * time / length + phase)) per axis.
// Whole numbers of cycles loop seamlessly.
struct AnimationWave {
    Vector3 offset;
    Vector3 amplitude;
    float cycles = 1.0f;
    float phase = 0.0f; // in cycles

    static void Declare(TypeBuilder<AnimationWave>& type);
};

// A rotation track's pose as quaternions, built once from its Euler degrees: steps fine enough that
// interpolating them follows the authored Euler path to well under a degree.
struct RotationKey {
    float time = 0.0f;
    Quaternion value;
};

struct AnimationTrack {
    // A bone: the name of a descendant of the animated object, a '/' path below it, or empty for
    // the animated object itself.
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalRotation;
    bool procedural = false;
    std::vector<AnimationKey> keys;     // keyframed tracks, sorted by time, linear in between
    AnimationWave wave;                 // procedural tracks
    std::vector<RotationKey> rotations; // built from keys or wave on LocalRotation tracks

    static void Declare(TypeBuilder<AnimationTrack>& type);
};

// A named operation to call on the animated object's components when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;

    static void Declare(TypeBuilder<AnimationEvent>& type);
};

// A data asset: pose tracks on named bones over a length in seconds, events at clip times and an
// optional root-motion track (the animated object's own displacement, in its facing, applied
// only when the animator has root motion switched on).
class AnimationClip final : public DataAsset {
public:
    static void Declare(TypeBuilder<AnimationClip>& type);

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop);

    float Length() const { return length; }
    bool Loop() const { return loop; }

    // Keys are sorted by time; times outside [0, Length] are clamped into it.
    void AddKeyframedTrack(std::string target, AnimatedProperty property, std::vector<AnimationKey> keys);
    void AddWaveTrack(std::string target, AnimatedProperty property, const AnimationWave& wave);
    // Times are clamped into the clip; on a looping clip the end is the start of the next cycle.
    void AddEvent(float time, std::string name);
    void SetRootMotion(std::vector<AnimationKey> positionKeys);

    // Brings authored values into shape: a length of at least 0, keys and events sorted and inside
    // the clip. The Add functions keep it so; loaded content runs it once.
    void Normalize();
    void OnEnable() override { Normalize(); }

    const std::vector<AnimationTrack>& Tracks() const { return tracks; }
    const std::vector<AnimationEvent>& Events() const { return events; }
    bool HasRootMotion() const { return !rootMotion.empty(); }

    Vector3 Sample(const AnimationTrack& track, float time) const;
    // A LocalRotation track's rotation at `time`, from the quaternions built at load.
    Quaternion SampleRotation(const AnimationTrack& track, float time) const;
    Vector3 SampleRootMotion(float time) const;

private:
    float ClampTime(float time) const;
    float EventTime(float time) const;
    void NormalizeKeys(std::vector<AnimationKey>& keys) const;
    void BuildRotations(AnimationTrack& track) const;

    // Authored.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    std::vector<AnimationKey> rootMotion;
};

} // namespace engine
