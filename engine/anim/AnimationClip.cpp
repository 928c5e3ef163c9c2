#include "engine/anim/AnimationClip.h"

#include "engine/core/Mathf.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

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
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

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
        for (; j > 0 && keys[j - 1].time > key.time; --j) {
            keys[j] = keys[j - 1];
        }
        keys[j] = key;
    }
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

float AnimationClip::ClampTime(float time) const {
    return std::isfinite(time) ? Mathf::Clamp(time, 0.0f, length) : 0.0f;
}

// On a looping clip the end is the start of the next play.
float AnimationClip::EventTime(float time) const {
    const float at = ClampTime(time);
    return loop && at >= length ? 0.0f : at;
}

void AnimationClip::NormalizeKeys(std::vector<AnimationKey>& keys) const {
    for (AnimationKey& key : keys) {
        key.time = ClampTime(key.time);
        key.value = Finite(key.value);
    }
    SortByTime(keys);
}

void AnimationClip::Normalize() {
    length = std::isfinite(length) ? std::fmax(length, 0.0f) : 0.0f;
    for (AnimationTrack& track : tracks) {
        NormalizeKeys(track.keys);
        AnimationWave& wave = track.wave;
        wave = {Finite(wave.offset), Finite(wave.amplitude), Finite(wave.cycles), Finite(wave.phase)};
    }
    NormalizeKeys(rootMotion);
    for (AnimationEvent& event : events) {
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
    NormalizeKeys(keys);
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.keys = std::move(keys);
    tracks.push_back(std::move(track));
}

void AnimationClip::AddWaveTrack(std::string target, AnimatedProperty property, const AnimationWave& wave) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.procedural = true;
    track.wave = {Finite(wave.offset), Finite(wave.amplitude), Finite(wave.cycles), Finite(wave.phase)};
    tracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(float time, std::string name) {
    const float at = EventTime(time);
    const auto position =
        std::upper_bound(events.begin(), events.end(), at,
                         [](float t, const AnimationEvent& event) { return t < event.time; });
    events.insert(position, AnimationEvent{at, std::move(name)});
}

void AnimationClip::SetRootMotion(std::vector<AnimationKey> positionKeys) {
    NormalizeKeys(positionKeys);
    rootMotion = std::move(positionKeys);
}

Vector3 AnimationClip::Sample(const AnimationTrack& track, float time) const {
    if (!track.procedural) {
        return SampleKeys(track.keys, time);
    }
    const AnimationWave& wave = track.wave;
    const float normalized = length > 0.0f ? time / length : 0.0f;
    const float s = std::sin(2.0f * Mathf::PI * (wave.cycles * normalized + wave.phase));
    return wave.offset + wave.amplitude * s;
}

Vector3 AnimationClip::SampleRootMotion(float time) const {
    return SampleKeys(rootMotion, time);
}

} // namespace engine
