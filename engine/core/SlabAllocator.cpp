#include "engine/core/SlabAllocator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GORVANE_SLAB_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORVANE_SLAB_POISON 1
#endif
#endif

#ifdef GORVANE_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// A waiting block stays poisoned under the address sanitizer, so a use after free is still caught.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef GORVANE_SLAB_POISON
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef GORVANE_SLAB_POISON
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

constexpr size_t ClassCount = SlabAllocator::LargestBlock / SlabAllocator::Granularity;
// A class's first chunk holds this many blocks; each later one as many as the class has so far,
// up to the largest, so a class grows in a few steps to what a level needs.
constexpr size_t FirstChunkBlocks = 16;
constexpr size_t LargestChunkBytes = 256 * 1024;

struct SizeClass {
    std::vector<void*> free; // capacity kept at the class's block count: freeing never allocates
    size_t blocks = 0;
};

class Slabs {
public:
    static Slabs& Get() {
        // Built in place in static storage and never destroyed: objects freed by static
        // destructors still find their class.
        alignas(Slabs) static std::byte storage[sizeof(Slabs)];
        static Slabs* const slabs = ::new (static_cast<void*>(storage)) Slabs();
        return *slabs;
    }

    void* Allocate(size_t index) {
        SizeClass& sizeClass = _classes[index];
        if (sizeClass.free.empty()) {
            const size_t bytes = BlockBytes(index);
            const size_t most = std::max<size_t>(1, LargestChunkBytes / bytes);
            Grow(index, std::min(most, std::max(FirstChunkBlocks, sizeClass.blocks)));
        }
        void* block = sizeClass.free.back();
        sizeClass.free.pop_back();
        Unpoison(block, BlockBytes(index));
        return block;
    }

    void Free(size_t index, void* block) {
        Poison(block, BlockBytes(index));
        _classes[index].free.push_back(block);
    }

    void Reserve(size_t index, size_t count) {
        const SizeClass& sizeClass = _classes[index];
        if (sizeClass.free.size() < count) {
            Grow(index, count - sizeClass.free.size());
        }
    }

    size_t FreeBlocks(size_t index) const { return _classes[index].free.size(); }

    static size_t BlockBytes(size_t index) { return (index + 1) * SlabAllocator::Granularity; }

private:
    void Grow(size_t index, size_t count) {
        SizeClass& sizeClass = _classes[index];
        const size_t bytes = BlockBytes(index);
        // operator new[] of bytes aligns to the default new alignment, and every block size is a
        // multiple of it.
        _chunks.push_back(std::make_unique<std::byte[]>(bytes * count));
        std::byte* chunk = _chunks.back().get();
        Poison(chunk, bytes * count);
        sizeClass.blocks += count;
        sizeClass.free.reserve(sizeClass.blocks);
        // Handed out from the chunk's start, so neighbours made together lie together.
        for (size_t i = count; i-- > 0;) {
            sizeClass.free.push_back(chunk + i * bytes);
        }
    }

    std::array<SizeClass, ClassCount> _classes;
    std::vector<std::unique_ptr<std::byte[]>> _chunks;
};

size_t ClassOf(size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / SlabAllocator::Granularity;
}

} // namespace

static_assert(SlabAllocator::Granularity % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0,
              "blocks keep the alignment operator new gives");

void* SlabAllocator::Allocate(size_t bytes) {
    if (bytes > LargestBlock) {
        return ::operator new(bytes);
    }
    return Slabs::Get().Allocate(ClassOf(bytes));
}

void SlabAllocator::Free(void* block, size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (bytes > LargestBlock) {
        ::operator delete(block); // unsized: sized deallocation is not on in every compiler used
        return;
    }
    Slabs::Get().Free(ClassOf(bytes), block);
}

void SlabAllocator::Reserve(size_t bytes, size_t count) {
    if (bytes <= LargestBlock && count > 0) {
        Slabs::Get().Reserve(ClassOf(bytes), count);
    }
}

size_t SlabAllocator::FreeBlocks(size_t bytes) {
    return bytes <= LargestBlock ? Slabs::Get().FreeBlocks(ClassOf(bytes)) : 0;
}

} // namespace engine
