/*
 * Exercises the size-classed block allocator directly, then through components created on a game
 * object. Blocks are filled with a pattern and read back to show overlap, freed and requested
 * again to show reuse, and counted to show what reserving does. Free takes the size as well as the
 * pointer, so the tests keep the two together; a size of the same class as the one requested will
 * do.
 */
#include "engine/core/SlabAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using engine::SlabAllocator;

struct Block {
    unsigned char* at;
    size_t bytes;
    unsigned char fill;
};

// Blocks of every class boundary (and past the largest, which goes to the heap) never overlap,
// keep the default alignment, and a freed block is what the next request of its class gets.
TEST(SlabAllocatorTest, BlocksNeverOverlapAndAFreedBlockIsReusedByItsClass) {
    const std::vector<size_t> sizes = {0, 1, 15, 16, 17, 100, 1023, 1024, 1025, 4000};
    std::vector<Block> blocks;
    for (int round = 0; round < 40; ++round) {
        for (size_t bytes : sizes) {
            // The pattern is the block's number cut to one byte: 400 blocks are made, so number
            // 256 is filled with 0 again like number 0. Blocks close to each other in order still
            // differ, which is what shows one writing into another.
            const auto fill = static_cast<unsigned char>(blocks.size());
            auto* at = static_cast<unsigned char*>(SlabAllocator::Allocate(bytes));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            std::memset(at, fill, bytes);
            blocks.push_back({at, bytes, fill});
        }
    }
    for (const Block& block : blocks) {
        for (size_t i = 0; i < block.bytes; ++i) {
            ASSERT_EQ(block.at[i], block.fill) << block.bytes << " bytes, byte " << i;
        }
    }
    for (const size_t bytes : {size_t{17}, size_t{1024}}) {
        const Block& some =
            *std::find_if(blocks.begin(), blocks.end(), [bytes](const Block& b) { return b.bytes == bytes; });
        // The address is copied out because the erase below shifts the vector's elements, and the
        // reference would then name another block.
        unsigned char* freed = some.at;
        SlabAllocator::Free(freed, bytes);
        // Any size of the same class.
        void* again = SlabAllocator::Allocate(bytes == 17 ? 32 : 1020);
        EXPECT_EQ(again, freed);
        // The block was last requested as 32 or 1020 bytes but is freed as 17 or 1024, which is
        // allowed as both sizes fall in one class.
        SlabAllocator::Free(again, bytes);
        // The block is already freed, so it must leave the list or the last loop would free it
        // twice.
        blocks.erase(
            std::find_if(blocks.begin(), blocks.end(), [freed](const Block& b) { return b.at == freed; }));
    }
    for (const Block& block : blocks) {
        SlabAllocator::Free(block.at, block.bytes);
    }
}

TEST(SlabAllocatorTest, ReservingMakesRoomForThatManyBlocksAtOnce) {
    constexpr size_t Bytes = 208;
    SlabAllocator::Reserve(Bytes, 300);
    // At least 300 and not exactly 300, as the class may hold free blocks from before or gain more
    // than was asked for.
    ASSERT_GE(SlabAllocator::FreeBlocks(Bytes), 300u);
    std::vector<void*> taken;
    for (int i = 0; i < 300; ++i) {
        taken.push_back(SlabAllocator::Allocate(Bytes));
    }
    const size_t left = SlabAllocator::FreeBlocks(Bytes);
    for (void* block : taken) {
        SlabAllocator::Free(block, Bytes);
    }
    EXPECT_EQ(SlabAllocator::FreeBlocks(Bytes), left + 300u);
}

// A component type asking for more than the default alignment still gets it.
class WideComponent : public engine::Component {
public:
    alignas(64) float lanes[16] = {};
};

TEST(SlabAllocatorTest, ObjectsOfOverAlignedTypesKeepTheirAlignment) {
    engine::Runtime::Reset();
    engine::GameObject* object = engine::GameObject::Create("Wide");
    // A single component could land on a multiple of 64 by chance; eight in a row make that
    // unlikely.
    for (int i = 0; i < 8; ++i) {
        auto* wide = object->AddComponent<WideComponent>();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    }
    engine::Runtime::Reset();
}

} // namespace
