#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace engine {

// Memory for the engine's objects and their small lists, by size class: blocks of one class are
// cut from shared chunks, and a freed block waits in its class for the next request of that size.
// Replacing a level by the next one then reuses the blocks of the one before instead of asking
// the heap once per object, component and list. Sizes above the largest class go to the heap.
// Single-threaded, as the engine's registries are; the chunks live until the process ends, so a
// block freed by a static destructor is still valid.
class SlabAllocator {
public:
    static constexpr size_t Granularity = 16;
    static constexpr size_t LargestBlock = 1024;

    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes) noexcept;
    // Room for `count` more blocks of `bytes` each, taken from the heap in one chunk when the
    // class has fewer waiting.
    static void Reserve(size_t bytes, size_t count);
    // Blocks of that size waiting to be reused (for tests).
    static size_t FreeBlocks(size_t bytes);
};

// A standard allocator over the slabs, for containers that hold few elements (an object's
// components, a transform's children).
template <typename T>
class SlabStorage {
public:
    using value_type = T;

    SlabStorage() noexcept = default;
    template <typename U>
    SlabStorage(const SlabStorage<U>& /*other*/) noexcept {}

    T* allocate(size_t count) {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(SlabAllocator::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept { SlabAllocator::Free(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const SlabStorage<U>& /*other*/) const noexcept {
        return true;
    }
};

} // namespace engine
