/*
 * Moves a tween tree through its states: a waiting node counts its delay down, Begin reads its
 * start value, Apply pushes eased progress into the setter or down through a sequence's members,
 * and the end runs the completion callback before MarkDead. The recursive steps carry the root's
 * index and generation along, and a false result means the root has ended, so the caller must
 * return at once. Node references survive callbacks because MarkDead changes state and generation
 * but leaves the slot to be released later.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Quaternion.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Runs a callback that fires once. It is moved out first, so the callback may replace or kill
// anything, its own tween included, while it runs.
void InvokeOnce(TweenCallback& slot) {
    TweenCallback callback = std::move(slot);
    callback();
}

void Interpolate(const TweenNode& node, float eased, float* out) {
    // The end is copied, not computed, so rounding cannot leave the value just short of it. Other
    // factors may extrapolate: from 2 to 10 at 1.25 gives 2 + 8 * 1.25 = 12.
    if (eased == 1.0f) {
        std::copy(node.to, node.to + 4, out);
        return;
    }
    if (node.spherical) {
        const Quaternion from{node.from[0], node.from[1], node.from[2], node.from[3]};
        const Quaternion to{node.to[0], node.to[1], node.to[2], node.to[3]};
        const Quaternion q = eased == 0.0f ? from : Quaternion::SlerpUnclamped(from, to, eased);
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
        return;
    }
    for (int i = 0; i < node.components; ++i) {
        out[i] = node.from[i] + (node.to[i] - node.from[i]) * eased;
    }
}

} // namespace

TweenPlayer::TweenPlayer(TweenPool& pool) : _pool(pool) {}

void TweenPlayer::Advance(uint32_t index, float deltaSeconds) {
    TweenNode& node = _pool.At(index);
    const uint32_t generation = node.generation;
    node.ticked = true;
    if (!TargetsAlive(index)) {
        MarkDead(index);
        return;
    }
    if (node.state == TweenState::Waiting) {
        node.delayElapsed += deltaSeconds;
        if (node.delayElapsed + TimeTolerance < node.delay) {
            return;
        }
        // The part of the frame past the delay is played at once: a delay of 0.5 with 0.53 elapsed
        // leaves 0.03 seconds. The tolerance can start a node slightly early, so the difference is
        // held at 0 or above.
        deltaSeconds = std::max(0.0f, node.delayElapsed - node.delay);
        if (!Begin(index, index, generation)) {
            return;
        }
    }
    if (node.state != TweenState::Running) {
        return;
    }
    node.elapsed += deltaSeconds;
    // A duration of 0 is done on its first frame, which also keeps the division below from seeing
    // 0.
    const bool done = node.elapsed + TimeTolerance >= node.duration;
    if (done) {
        node.elapsed = node.duration;
    }
    const float progress = done ? 1.0f : node.elapsed / node.duration;
    if (!Apply(index, progress, index, generation)) {
        return;
    }
    if (done) {
        Finish(index, generation);
    }
}

bool TweenPlayer::Begin(uint32_t index, uint32_t root, uint32_t rootGeneration) {
    TweenNode& node = _pool.At(index);
    node.state = TweenState::Running;
    node.began = true;
    if (node.kind == TweenKind::Value) {
        if (!TargetAlive(node)) {
            MarkDead(root);
            return false;
        }
        node.getter(node.from);
    }
    if (node.onStart) {
        InvokeOnce(node.onStart);
    }
    return Alive(root, rootGeneration);
}

bool TweenPlayer::Apply(uint32_t index, float progress, uint32_t root, uint32_t rootGeneration) {
    TweenNode& node = _pool.At(index);
    const uint32_t generation = node.generation;
    switch (node.kind) {
    case TweenKind::Value: {
        if (!TargetAlive(node)) {
            MarkDead(root);
            return false;
        }
        float value[4];
        Interpolate(node, EaseAt(node, progress), value);
        node.setter(value);
        break;
    }
    case TweenKind::Sequence:
        // Eased progress becomes a time on the timeline: 0.25 of a 2 second linear sequence is
        // 0.5. An overshooting ease gives times before 0 or past the end.
        if (!ApplySequence(index, EaseAt(node, progress) * node.duration, root, rootGeneration)) {
            return false;
        }
        break;
    case TweenKind::Callback:
        break;
    }
    if (node.onUpdate && node.generation == generation) {
        TweenCallback callback = std::move(node.onUpdate);
        callback();
        // Put it back unless the tween ended or was given another one meanwhile.
        if (node.generation == generation && !node.onUpdate) {
            node.onUpdate = std::move(callback);
        }
    }
    return Alive(root, rootGeneration);
}

bool TweenPlayer::ApplySequence(uint32_t index, float time, uint32_t root, uint32_t rootGeneration) {
    // A sequence takes no members once it has been updated, so the list is stable while it plays.
    uint32_t member = _pool.At(index).firstChild;
    while (member != NoTweenNode) {
        TweenNode& node = _pool.At(member);
        const uint32_t next = node.nextSibling;
        if (!node.began) {
            // Members are listed in the order added, not by time, so one that is not due yet is
            // passed over and the walk goes on.
            if (time + TimeTolerance < node.startTime) {
                member = next;
                continue;
            }
            if (!Begin(member, root, rootGeneration)) {
                return false;
            }
        }
        // A member starting at 0.5 and lasting 1 second is at 0.25 when the time is 0.75. When an
        // ease swings back before the start, progress falls to 0 and the start value is applied
        // again.
        const float local = time - node.startTime;
        float progress = 0.0f;
        if (local + TimeTolerance >= node.duration) {
            progress = 1.0f;
        } else if (local > 0.0f) {
            progress = local / node.duration;
        }
        // Members already at rest (done, or not reached again under an overshooting ease) are skipped.
        if (progress != node.lastProgress) {
            node.lastProgress = progress;
            if (!Apply(member, progress, root, rootGeneration)) {
                return false;
            }
        }
        if (progress >= 1.0f && !node.completed) {
            // Set before the callback runs: neither an ease that leaves the end and returns, nor a
            // callback that completes the whole sequence, can run it a second time.
            node.completed = true;
            if (node.onComplete) {
                InvokeOnce(node.onComplete);
                if (!Alive(root, rootGeneration)) {
                    return false;
                }
            }
        }
        member = next;
    }
    return true;
}

void TweenPlayer::Finish(uint32_t index, uint32_t generation) {
    TweenNode& node = _pool.At(index);
    if (!Alive(index, generation) || node.state != TweenState::Running) {
        return;
    }
    node.state = TweenState::Completing;
    if (node.onComplete) {
        InvokeOnce(node.onComplete);
    }
    if (Alive(index, generation)) {
        MarkDead(index);
    }
}

void TweenPlayer::Complete(uint32_t index) {
    TweenNode& node = _pool.At(index);
    const uint32_t generation = node.generation;
    if (node.state != TweenState::Waiting && node.state != TweenState::Running) {
        return; // already completing (a completion callback asked again) or ended
    }
    if (!TargetsAlive(index)) {
        MarkDead(index);
        return;
    }
    if (node.state == TweenState::Waiting && !Begin(index, index, generation)) {
        return;
    }
    // Set before the last value is applied, so a callback that asks for completion again is turned
    // away by the state test above.
    node.state = TweenState::Completing;
    node.elapsed = node.duration;
    // With a linear ease this takes a sequence to its full duration, so members not yet reached
    // start, land on their ends and run their callbacks within this call.
    if (!Apply(index, 1.0f, index, generation)) {
        return;
    }
    if (node.onComplete) {
        InvokeOnce(node.onComplete);
    }
    if (Alive(index, generation)) {
        MarkDead(index);
    }
}

void TweenPlayer::MarkDead(uint32_t index) {
    TweenNode& node = _pool.At(index);
    if (node.state == TweenState::Dead || node.state == TweenState::Free) {
        return;
    }
    node.state = TweenState::Dead;
    // The new generation makes existing ids stale at once. 0 is passed over on overflow because it
    // stands for no tween.
    node.generation = node.generation + 1 == 0 ? 1 : node.generation + 1;
    for (uint32_t member = node.firstChild; member != NoTweenNode; member = _pool.At(member).nextSibling) {
        MarkDead(member);
    }
}

bool TweenPlayer::Alive(uint32_t index, uint32_t generation) const {
    const TweenNode& node = _pool.At(index);
    return node.generation == generation && node.state != TweenState::Dead && node.state != TweenState::Free;
}

bool TweenPlayer::TargetAlive(const TweenNode& node) const {
    return !node.hasTarget || Object::Find(node.target) != nullptr;
}

bool TweenPlayer::TargetsAlive(uint32_t index) const {
    const TweenNode& node = _pool.At(index);
    if (!TargetAlive(node)) {
        return false;
    }
    // Finished members count too: a sequence ends at its next update once the target of one of
    // them is gone.
    for (uint32_t member = node.firstChild; member != NoTweenNode; member = _pool.At(member).nextSibling) {
        if (!TargetsAlive(member)) {
            return false;
        }
    }
    return true;
}

float TweenPlayer::EaseAt(const TweenNode& node, float progress) const {
    return node.useCurve ? node.curve.Evaluate(progress) : Easing::Evaluate(node.ease, progress);
}

} // namespace engine
