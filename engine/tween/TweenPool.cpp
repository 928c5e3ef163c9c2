/*
 * Hands out node slots by index from a free list used as a stack, adding a 256-node chunk when the
 * list is empty.
 */
#include "engine/tween/TweenPool.h"

namespace engine {

uint32_t TweenPool::Acquire() {
    if (_free.empty()) {
        AddChunk();
    }
    const uint32_t index = _free.back();
    _free.pop_back();
    return index;
}

void TweenPool::Release(uint32_t index) {
    TweenNode& node = At(index);
    // Kept over the reset, so ids of the ended tween stay stale in the reused slot.
    const uint32_t generation = node.generation;
    node = TweenNode{};
    node.generation = generation;
    _free.push_back(index);
}

void TweenPool::Reserve(size_t count) {
    while (Capacity() < count) {
        AddChunk();
    }
}

void TweenPool::AddChunk() {
    const auto first = static_cast<uint32_t>(Capacity());
    _chunks.push_back(std::make_unique<Chunk>());
    // Releases never grow the free list past the capacity.
    _free.reserve(Capacity());
    // Pushed highest first, so the lowest index is handed out first.
    for (uint32_t i = ChunkSize; i > 0; --i) {
        _free.push_back(first + i - 1);
    }
}

} // namespace engine
