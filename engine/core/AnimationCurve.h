#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

// One authored key of a curve: a value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
    constexpr Keyframe(float timeValue, float valueValue, float inSlope, float outSlope)
        : time(timeValue), value(valueValue), inTangent(inSlope), outTangent(outSlope) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// An authored curve: cubic Hermite segments between keys sorted by time, held at the first and
// last key's value outside them. A non-finite tangent makes its segment a step that holds the left
// key's value. An empty curve evaluates to 0.
//
// Copies share their keys, so handing a curve to a tween as its ease costs no allocation; editing
// a curve gives it keys of its own.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys joined by a straight line.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Two keys with flat tangents: slow at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1, leaving the curve as it was, when a
    // key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces the key at `index` and returns its new index in time order (-1 for a bad index).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    int Length() const { return _keys ? static_cast<int>(_keys->size()) : 0; }
    bool Empty() const { return Length() == 0; }
    const Keyframe& operator[](int index) const { return (*_keys)[static_cast<size_t>(index)]; }
    const std::vector<Keyframe>& Keys() const;

private:
    void Assign(std::vector<Keyframe> keys);

    std::shared_ptr<const std::vector<Keyframe>> _keys;
};

} // namespace engine
