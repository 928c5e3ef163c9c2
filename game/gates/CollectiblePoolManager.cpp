/*
 * Lends out collectible blocks from one pool per block index and takes them back. Start fills the
 * pools from their templates, Pull takes a block, and Push or ReturnPlacedUnder brings blocks home
 * under this object. Pull and Push both go through Find, so a bad index costs an error line and
 * nothing else.
 */
#include "game/gates/CollectiblePoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace PlimsettGame::Managers {

void CollectibleItemPool::Declare(engine::TypeBuilder<CollectibleItemPool>& type) {
    type.Field("initialAmount", &CollectibleItemPool::initialAmount,
               [](const int& amount) {
                   return amount < 0 ? std::string("an initial amount is never negative") : std::string();
               })
        .Field("blockTemplate", &CollectibleItemPool::blockTemplate);
}

void CollectiblePoolManager::Declare(engine::TypeBuilder<CollectiblePoolManager>& type) {
    Singleton::Declare(type);
    type.Field("itemPools", &CollectiblePoolManager::itemPools);
}

void CollectiblePoolManager::Start() {
    for (CollectibleItemPool& pool : itemPools) {
        pool.items.Fill(pool.blockTemplate.Get(), pool.initialAmount, GetTransform(), TypeName());
    }
}

// Gives the pool itself, not a copy, so callers change its contents. With three pools, -1 and 3
// fail the range checks and 1 fails only if its blockTemplate is unset; the range comes first
// because the element is read in the same condition.
CollectibleItemPool* CollectiblePoolManager::Find(int blockIndex) {
    // An index past the authored pools is treated like an empty element.
    if (blockIndex < 0 || blockIndex >= static_cast<int>(itemPools.size()) ||
        !itemPools[static_cast<size_t>(blockIndex)].blockTemplate) {
        engine::Log::Error(TypeName(),
                           "Target Item Pool not found!! - item type : " + std::to_string(blockIndex));
        return nullptr;
    }
    return &itemPools[static_cast<size_t>(blockIndex)];
}

CollectiblePoolManager::CollectibleBlock* CollectiblePoolManager::Pull(int blockIndex) {
    CollectibleItemPool* pool = Find(blockIndex);
    return pool != nullptr ? pool->items.Take(pool->blockTemplate.Get(), GetTransform(), TypeName())
                           : nullptr;
}

void CollectiblePoolManager::Push(int blockIndex, CollectibleBlock& obj) {
    // Without a pool for the index the block stays where it is.
    if (CollectibleItemPool* pool = Find(blockIndex)) {
        pool->items.Return(obj, GetTransform(), true);
    }
}

void CollectiblePoolManager::ReturnPlacedUnder(const engine::Transform& root) {
    // Only instances a pool made can be placed, so their parents tell without walking the level.
    for (CollectibleItemPool& pool : itemPools) {
        for (const engine::Ref<CollectibleBlock>& made : pool.items.Made()) {
            CollectibleBlock* block = made.Get();
            // Idle blocks are children of this object, so with a root above the manager the parent
            // test alone would return them a second time.
            if (block != nullptr && block->GetTransform().IsChildOf(root) && !pool.items.IsIdle(*block)) {
                pool.items.Return(*block, GetTransform(), true);
            }
        }
    }
}

// Quiet, unlike Find: an index out of range counts as 0 without an error line.
int CollectiblePoolManager::IdleCount(int blockIndex) const {
    if (blockIndex < 0 || blockIndex >= static_cast<int>(itemPools.size())) {
        return 0;
    }
    return itemPools[static_cast<size_t>(blockIndex)].items.IdleCount();
}

} // namespace PlimsettGame::Managers
