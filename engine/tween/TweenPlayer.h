#pragma once

#include "engine/tween/TweenNode.h"

#include <cstdint>

namespace engine {

class TweenPool;

// Plays tween node trees held in a pool: counts a node's delay down, reads its start values,
// applies its eased progress (a sequence's down through its members), completes it and ends it.
// TweenSystem decides which nodes play and when; this is how one of them plays.
//
// Callbacks run in the middle of every step and may kill or replace anything, the playing tree
// included, so each step that runs them checks the tree's root (by its generation) before going on.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool);

    // One frame of a node outside any sequence; a node whose target is gone ends untouched.
    void Advance(uint32_t index, float deltaSeconds);
    // Jumps to the end at once (starting first if need be) and runs the completion callback.
    void Complete(uint32_t index);
    // Ends a node and its members; their slots return to the pool at the next compaction.
    void MarkDead(uint32_t index);
    bool Alive(uint32_t index, uint32_t generation) const;

private:
    static constexpr float TimeTolerance = 1e-5f;

    bool Begin(uint32_t index, uint32_t root, uint32_t rootGeneration);
    bool Apply(uint32_t index, float progress, uint32_t root, uint32_t rootGeneration);
    bool ApplySequence(uint32_t index, float time, uint32_t root, uint32_t rootGeneration);
    void Finish(uint32_t index, uint32_t generation);

    bool TargetsAlive(uint32_t index) const;
    bool TargetAlive(const TweenNode& node) const;
    float EaseAt(const TweenNode& node, float progress) const;

    TweenPool& _pool;
};

} // namespace engine
