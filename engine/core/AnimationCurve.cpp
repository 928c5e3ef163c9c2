/*
 * Evaluates and edits keyframe curves. Construction and key removal go through Assign, which sorts
 * the keys and stores them in an immutable shared vector, while AddKey and MoveKey find the sorted
 * place themselves. Evaluate relies on that order to find the segment by binary search and passes
 * its two keys to Hermite.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    // The negated test also catches a NaN span, and keeps the division below away from zero.
    if (!(span > 0.0f)) {
        return right.value;
    }
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) {
        return left.value;
    }
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the 0 to 1 range of s. From (0,
    // 0) to (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, the midpoint
    // of the line.
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    Assign(std::vector<Keyframe>(keys));
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    Assign(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Equal times get a flat slope instead of a division by zero.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve{{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (!_keys || _keys->empty()) {
        return 0.0f;
    }
    const std::vector<Keyframe>& keys = *_keys;
    // Written so that a NaN time reads the first key.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two returns above leave only times strictly between the first and last key, so right is
    // neither begin() nor end() and right - 1 exists. Where keys share a time, the segment starts
    // at the last of them.
    const auto right = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0.0f}, KeyBefore);
    return Hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Edits work on a copy, because other curves may share the stored vector.
    std::vector<Keyframe> keys = Keys();
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, KeyBefore);
    if (at != keys.end() && at->time == key.time) {
        return -1;
    }
    const int index = static_cast<int>(at - keys.begin());
    keys.insert(at, key);
    _keys = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) {
        return -1;
    }
    std::vector<Keyframe> keys = Keys();
    // The old key goes first, so the new index counts only the remaining ones: with keys at 0, 1
    // and 2, moving key 0 to 1.5 returns 1. Unlike AddKey, a time already taken is accepted, and
    // the key lands after its equals.
    keys.erase(keys.begin() + index);
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, KeyBefore);
    const int moved = static_cast<int>(at - keys.begin());
    keys.insert(at, key);
    _keys = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        return;
    }
    std::vector<Keyframe> keys = Keys();
    keys.erase(keys.begin() + index);
    Assign(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::Keys() const {
    // Gives a curve without keys something lasting to refer to. For other curves the reference
    // lasts only while some curve still holds that vector.
    static const std::vector<Keyframe> none;
    return _keys ? *_keys : none;
}

void AnimationCurve::Assign(std::vector<Keyframe> keys) {
    if (keys.empty()) {
        _keys.reset();
        return;
    }
    // Stable, so keys at the same time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), KeyBefore);
    _keys = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

} // namespace engine
