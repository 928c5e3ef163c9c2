#include "engine/anim/AnimationClip.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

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

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _length(std::isfinite(length) ? std::fmax(length, 0.0f) : 0.0f), _loop(loop) {
    SetName(std::move(name));
}

float AnimationClip::ClampTime(float time) const {
    return std::isfinite(time) ? Mathf::Clamp(time, 0.0f, _length) : 0.0f;
}

void AnimationClip::AddKeyframedTrack(std::string target, AnimatedProperty property,
                                      std::vector<AnimationKey> keys) {
    for (AnimationKey& key : keys) {
        key.time = ClampTime(key.time);
    }
    SortByTime(keys);
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.keys = std::move(keys);
    _tracks.push_back(std::move(track));
}

void AnimationClip::AddWaveTrack(std::string target, AnimatedProperty property, const AnimationWave& wave) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.procedural = true;
    track.wave = wave;
    _tracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(float time, std::string name) {
    float at = ClampTime(time);
    if (_loop && at >= _length) {
        at = 0.0f;
    }
    const auto position =
        std::upper_bound(_events.begin(), _events.end(), at,
                         [](float t, const AnimationEvent& event) { return t < event.time; });
    _events.insert(position, AnimationEvent{at, std::move(name)});
}

void AnimationClip::SetRootMotion(std::vector<AnimationKey> positionKeys) {
    for (AnimationKey& key : positionKeys) {
        key.time = ClampTime(key.time);
    }
    SortByTime(positionKeys);
    _rootMotion = std::move(positionKeys);
}

Vector3 AnimationClip::Sample(const AnimationTrack& track, float time) const {
    if (!track.procedural) {
        return SampleKeys(track.keys, time);
    }
    const AnimationWave& wave = track.wave;
    const float normalized = _length > 0.0f ? time / _length : 0.0f;
    const float s = std::sin(2.0f * Mathf::PI * (wave.cycles * normalized + wave.phase));
    return wave.offset + wave.amplitude * s;
}

Vector3 AnimationClip::SampleRootMotion(float time) const {
    return SampleKeys(_rootMotion, time);
}

} // namespace engine
