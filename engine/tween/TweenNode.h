#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

#include <cstdint>

namespace engine {

inline constexpr uint32_t NoTweenNode = 0xFFFFFFFFu;

enum class TweenKind : uint8_t {
    Value,    // drives a value through a getter and a setter
    Sequence, // a timeline of member nodes
    Callback, // a delayed call, or a callback placed on a sequence
};

enum class TweenState : uint8_t {
    Free,       // in the pool
    Waiting,    // made, in its delay or not yet updated
    Running,    // start values read, advancing
    Completing, // its completion is being applied; completion callbacks run
    Dead,       // ended; its slot returns to the pool at the end of the next tween update
};

// One pooled tween, sequence or callback. Members of a sequence are linked through
// firstChild/nextSibling and are advanced by their sequence, never on their own.
struct TweenNode {
    uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    uint8_t components = 0;
    bool spherical = false;
    bool useCurve = false;
    bool realTime = false;
    bool hasTarget = false;
    bool ticked = false;    // has been through a tween update: no longer joins or takes members
    bool began = false;     // start values read
    bool completed = false; // member of a sequence: its completion callback ran

    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float startTime = 0.0f;      // member: its start on the sequence's timeline, delay included
    float lastProgress = -1.0f;  // member: the progress last applied
    float lastInsertTime = 0.0f; // sequence: where the latest member was placed, for Join

    uint32_t parent = NoTweenNode;
    uint32_t firstChild = NoTweenNode;
    uint32_t lastChild = NoTweenNode;
    uint32_t nextSibling = NoTweenNode;

    ObjectId target;
    float from[4] = {};
    float to[4] = {};
    AnimationCurve curve;

    TweenGetter getter;
    TweenSetter setter;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
};

} // namespace engine
