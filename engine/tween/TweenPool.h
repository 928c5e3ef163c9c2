#pragma once

#include "engine/tween/TweenNode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Storage for tween nodes in fixed chunks: a node never moves, so a reference to it stays good
// while callbacks start new tweens, and a released node is reused without allocating.
class TweenPool {
public:
    // A node reset to its defaults, generation kept.
    uint32_t Acquire();
    // Resets the node (dropping its callbacks) and returns it to the free list.
    void Release(uint32_t index);

    TweenNode& At(uint32_t index) { return (*_chunks[index >> ChunkShift])[index & ChunkMask]; }
    const TweenNode& At(uint32_t index) const { return (*_chunks[index >> ChunkShift])[index & ChunkMask]; }
    bool Contains(uint32_t index) const { return (index >> ChunkShift) < _chunks.size(); }

    size_t Capacity() const { return _chunks.size() * ChunkSize; }
    size_t FreeCount() const { return _free.size(); }
    // Grows the pool to hold at least `count` nodes.
    void Reserve(size_t count);

private:
    static constexpr uint32_t ChunkShift = 8;
    static constexpr uint32_t ChunkSize = 1u << ChunkShift;
    static constexpr uint32_t ChunkMask = ChunkSize - 1;
    using Chunk = std::array<TweenNode, ChunkSize>;

    void AddChunk();

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<uint32_t> _free;
};

} // namespace engine
