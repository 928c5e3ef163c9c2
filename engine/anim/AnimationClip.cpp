/*
 * Turns authored keys, waves and events into data that can be sampled at a given time. The Add
 * functions, SetRootMotion and Normalize share one clean-up: non-finite numbers become 0, times
 * are clamped into the clip and lists are sorted, and only then are rotation tracks turned into
 * quaternions. The clamping and the waves are measured against the length, so that must be settled
 * first. Sampling changes nothing and relies on the sorted order for its binary searches: vectors
 * are interpolated linearly, rotations between the prebuilt quaternions.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Mathf.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Holds the first value before the first key and the last value after the last one; no keys give a
// default Vector3. Keys of x = 10 at 0 s and x = 20 at 2 s give 12.5 at 0.5 s.
Vector3 SampleKeys(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // With a time strictly between the first and last key, this finds the first key later than it,
    // so a neighbour exists on both sides. Among keys sharing exactly this time, the last one
    // becomes `a`: a jump inside the track already shows its new value at its own time.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Sorted keys give a.time <= time < b.time, so the fraction stays within [0, 1) and needs no
    // clamping.
    return span > 0.0f ? Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

// NaN and infinities become 0; one of them would otherwise carry into each value interpolated from
// it.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

Vector3 Finite(const Vector3& value) {
    return {Finite(value.x), Finite(value.y), Finite(value.z)};
}

// Stable and in place: key lists are short, and keys sharing a time (a jump) keep their order.
void SortByTime(std::vector<AnimationKey>& keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey key = keys[i];
        size_t j = i;
        // The strict comparison is what makes the sort stable: a key stops behind an earlier one
        // with the same time.
        for (; j > 0 && keys[j - 1].time > key.time; --j) {
            keys[j] = keys[j - 1];
        }
        keys[j] = key;
    }
}

// Euler steps no larger than this (on any axis) between two quaternions make a slerp between them
// match the interpolated Euler angles closely.
constexpr float MaxRotationStepDegrees = 10.0f;
// Wave rotation tracks are sampled this often per cycle before the steps are refined.
constexpr int WaveSamplesPerCycle = 32;
// Reached at 32 cycles. A wave of 40 cycles would ask for 1280 samples and gets 1024, about 25 per
// cycle.
constexpr int MaxWaveSamples = 1024;

float MaxAxisDelta(const Vector3& a, const Vector3& b) {
    return std::fmax(std::fabs(b.x - a.x), std::fmax(std::fabs(b.y - a.y), std::fabs(b.z - a.z)));
}

// Quaternions along Euler keys: each span is cut into steps small enough for a slerp to follow
// the linear Euler path; keys sharing a time (a jump) stay a jump.
void AppendRotations(const std::vector<AnimationKey>& keys, std::vector<RotationKey>& out) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            // From 0 to 45 degrees takes ceil(4.5) = 5 steps of 9 degrees. The loop adds only the
            // 4 keys in between, since the authored keys at both ends are pushed by the outer
            // loop. Keys of equal value or equal time give 0 steps and add nothing.
            const int steps =
                span > 0.0f
                    ? static_cast<int>(std::ceil(MaxAxisDelta(a.value, b.value) / MaxRotationStepDegrees))
                    : 0;
            for (int s = 1; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                out.push_back(
                    {a.time + span * t, Quaternion::Euler(Vector3::LerpUnclamped(a.value, b.value, t))});
            }
        }
        out.push_back({keys[i].time, Quaternion::Euler(keys[i].value)});
    }
}

// The time is not wrapped or clamped, so the wave continues outside the clip. With 2 cycles, phase
// 0 and a length of 4 s, 0.5 s is a quarter cycle and gives offset + amplitude. A clip of length 0
// stays at the value its phase gives.
Vector3 SampleWave(const AnimationWave& wave, float length, float time) {
    const float normalized = length > 0.0f ? time / length : 0.0f;
    const float s = std::sin(2.0f * Mathf::PI * (wave.cycles * normalized + wave.phase));
    return wave.offset + wave.amplitude * s;
}

} // namespace

void DeclareEnum(EnumBuilder<AnimatedProperty>& values) {
    values.Value("LocalPosition", AnimatedProperty::LocalPosition)
        .Value("LocalRotation", AnimatedProperty::LocalRotation)
        .Value("LocalScale", AnimatedProperty::LocalScale);
}

void AnimationKey::Declare(TypeBuilder<AnimationKey>& type) {
    type.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}

void AnimationWave::Declare(TypeBuilder<AnimationWave>& type) {
    type.Field("offset", &AnimationWave::offset)
        .Field("amplitude", &AnimationWave::amplitude)
        .Field("cycles", &AnimationWave::cycles)
        .Field("phase", &AnimationWave::phase);
}

// The rotations are left out because they are derived: Normalize rebuilds them from the keys or
// the wave.
void AnimationTrack::Declare(TypeBuilder<AnimationTrack>& type) {
    type.Field("target", &AnimationTrack::target)
        .Field("property", &AnimationTrack::property)
        .Field("procedural", &AnimationTrack::procedural)
        .Field("keys", &AnimationTrack::keys)
        .Field("wave", &AnimationTrack::wave);
}

void AnimationEvent::Declare(TypeBuilder<AnimationEvent>& type) {
    type.Field("time", &AnimationEvent::time).Field("name", &AnimationEvent::name);
}

void AnimationClip::Declare(TypeBuilder<AnimationClip>& type) {
    type.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events)
        .Field("rootMotion", &AnimationClip::rootMotion);
}

AnimationClip::AnimationClip(std::string name, float clipLength, bool looping)
    : length(std::isfinite(clipLength) ? std::fmax(clipLength, 0.0f) : 0.0f), loop(looping) {
    SetName(std::move(name));
}

// Infinity goes to 0 like NaN, not to the end of the clip.
float AnimationClip::ClampTime(float time) const {
    return std::isfinite(time) ? Mathf::Clamp(time, 0.0f, length) : 0.0f;
}

// On a looping clip the end is the start of the next play.
float AnimationClip::EventTime(float time) const {
    const float at = ClampTime(time);
    // With a length of 2, an event at 2 or 3 moves to 0 on a looping clip and stays at 2 on one
    // that doesn't loop.
    return loop && at >= length ? 0.0f : at;
}

// Clamping has to precede sorting, as a NaN time can't be ordered. Keys past the end meet there in
// their given order: 5 s then 3 s on a 2 s clip both become 2 s, and the second one is the value
// held at the end.
void AnimationClip::NormalizeKeys(std::vector<AnimationKey>& keys) const {
    for (AnimationKey& key : keys) {
        key.time = ClampTime(key.time);
        key.value = Finite(key.value);
    }
    SortByTime(keys);
}

void AnimationClip::BuildRotations(AnimationTrack& track) const {
    // Clearing first lets Normalize run again on the same track; tracks of other properties are
    // left with an empty list.
    track.rotations.clear();
    if (track.property != AnimatedProperty::LocalRotation) {
        return;
    }
    if (!track.procedural) {
        AppendRotations(track.keys, track.rotations);
        return;
    }
    // A wave as Euler keys over the clip, then refined like authored keys.
    const int samples =
        length > 0.0f
            ? std::clamp(static_cast<int>(std::ceil(std::fabs(track.wave.cycles) * WaveSamplesPerCycle)), 1,
                         MaxWaveSamples)
            : 0;
    std::vector<AnimationKey> keys;
    keys.reserve(static_cast<size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const float time = samples > 0 ? length * static_cast<float>(i) / static_cast<float>(samples) : 0.0f;
        keys.push_back({time, SampleWave(track.wave, length, time)});
    }
    AppendRotations(keys, track.rotations);
}

void AnimationClip::Normalize() {
    // Comes first because the clamping of times and the wave sampling below both use the length.
    length = std::isfinite(length) ? std::fmax(length, 0.0f) : 0.0f;
    for (AnimationTrack& track : tracks) {
        NormalizeKeys(track.keys);
        AnimationWave& wave = track.wave;
        wave = {Finite(wave.offset), Finite(wave.amplitude), Finite(wave.cycles), Finite(wave.phase)};
        BuildRotations(track);
    }
    NormalizeKeys(rootMotion);
    for (AnimationEvent& event : events) {
        // This can move an event from the end of a looping clip to 0, so the sort has to follow
        // it.
        event.time = EventTime(event.time);
    }
    // Stable, like the keys: events sharing a time keep their authored order.
    for (size_t i = 1; i < events.size(); ++i) {
        for (size_t j = i; j > 0 && events[j - 1].time > events[j].time; --j) {
            std::swap(events[j - 1], events[j]);
        }
    }
}

void AnimationClip::AddKeyframedTrack(std::string target, AnimatedProperty property,
                                      std::vector<AnimationKey> keys) {
    // The rotations are built from the keys, so these must be clean and sorted beforehand.
    NormalizeKeys(keys);
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.keys = std::move(keys);
    BuildRotations(track);
    tracks.push_back(std::move(track));
}

void AnimationClip::AddWaveTrack(std::string target, AnimatedProperty property, const AnimationWave& wave) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.procedural = true;
    track.wave = {Finite(wave.offset), Finite(wave.amplitude), Finite(wave.cycles), Finite(wave.phase)};
    BuildRotations(track);
    tracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(float time, std::string name) {
    const float at = EventTime(time);
    // Inserts behind events of the same time, the order Normalize keeps as well. Events after the
    // new one move up by one index.
    const auto position =
        std::upper_bound(events.begin(), events.end(), at,
                         [](float t, const AnimationEvent& event) { return t < event.time; });
    events.insert(position, AnimationEvent{at, std::move(name)});
}

void AnimationClip::SetRootMotion(std::vector<AnimationKey> positionKeys) {
    NormalizeKeys(positionKeys);
    rootMotion = std::move(positionKeys);
}

// A LocalRotation track gives its Euler degrees here, not a rotation. Waves are timed by this
// clip's length, so the track should be one of its own.
Vector3 AnimationClip::Sample(const AnimationTrack& track, float time) const {
    if (!track.procedural) {
        return SampleKeys(track.keys, time);
    }
    return SampleWave(track.wave, length, time);
}

Quaternion AnimationClip::SampleRotation(const AnimationTrack& track, float time) const {
    const std::vector<RotationKey>& keys = track.rotations;
    // A wave goes on outside the clip; the animator never samples there, other callers may.
    if (keys.empty() || (track.procedural && !(time >= 0.0f && time <= length))) {
        return Quaternion::Euler(Sample(track, time));
    }
    // Negated so that a NaN time takes the first key too; in the search below it would compare
    // false with each key and yield the end iterator.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const RotationKey& key) { return t < key.time; });
    const RotationKey& b = *next;
    const RotationKey& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? Quaternion::SlerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

Vector3 AnimationClip::SampleRootMotion(float time) const {
    return SampleKeys(rootMotion, time);
}

} // namespace engine
