#include "engine/core/SlabAllocator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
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

// A waiting block holds the address of the next one in its first bytes, so freeing and reusing
// take no storage of their own; the last block freed is the first handed out again.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    size_t freeCount = 0;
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
        FreeBlock* block = sizeClass.free;
        if (block == nullptr) {
            return AllocateFromNewChunk(index);
        }
        Unpoison(block, BlockBytes(index));
        sizeClass.free = block->next;
        --sizeClass.freeCount;
        return block;
    }

    void Free(size_t index, void* block) {
        SizeClass& sizeClass = _classes[index];
        auto* waiting = ::new (block) FreeBlock{sizeClass.free};
        sizeClass.free = waiting;
        ++sizeClass.freeCount;
        Poison(block, BlockBytes(index));
    }

    void Reserve(size_t index, size_t count) {
        const SizeClass& sizeClass = _classes[index];
        if (sizeClass.freeCount < count) {
            Grow(index, count - sizeClass.freeCount);
        }
    }

    size_t FreeBlocks(size_t index) const { return _classes[index].freeCount; }

    static size_t BlockBytes(size_t index) { return (index + 1) * SlabAllocator::Granularity; }

private:
    // Kept out of line (both compilers in use take the attribute): inlined, its setup would be
    // paid on every allocation.
    [[gnu::noinline]] void* AllocateFromNewChunk(size_t index) {
        const size_t bytes = BlockBytes(index);
        const size_t most = std::max<size_t>(1, LargestChunkBytes / bytes);
        Grow(index, std::min(most, std::max(FirstChunkBlocks, _classes[index].blocks)));
        return Allocate(index);
    }

    void Grow(size_t index, size_t count) {
        SizeClass& sizeClass = _classes[index];
        const size_t bytes = BlockBytes(index);
        // operator new[] of bytes aligns to the default new alignment, and every block size is a
        // multiple of it.
        _chunks.push_back(std::make_unique<std::byte[]>(bytes * count));
        std::byte* chunk = _chunks.back().get();
        // Handed out from the chunk's start, so neighbours made together lie together; blocks
        // already waiting come after the new ones.
        FreeBlock* next = sizeClass.free;
        for (size_t i = count; i-- > 0;) {
            next = ::new (static_cast<void*>(chunk + i * bytes)) FreeBlock{next};
        }
        Poison(chunk, bytes * count);
        sizeClass.free = next;
        sizeClass.freeCount += count;
        sizeClass.blocks += count;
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
static_assert(sizeof(FreeBlock) <= SlabAllocator::Granularity, "a waiting block holds its link");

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
