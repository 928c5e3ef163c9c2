#pragma once

#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/managers/ObjectPool.h"
#include "game/gates/CollectibleBlock.h"

#include <vector>

namespace PlimsettGame::Managers {

// The idle blocks of one block index.
struct CollectibleItemPool {
    int initialAmount = 0;
    engine::Ref<engine::Template> blockTemplate;
    ObjectPool<Game::Scripts::Gorvane::Collectibles::CollectibleBlock> items;

    static void Declare(engine::TypeBuilder<CollectibleItemPool>& type);
};

// Collectible blocks by block index: element i serves the layers whose layerIndex is i and the
// blocks whose blockIndex is i. Idle blocks wait as inactive children of this object.
class CollectiblePoolManager final : public Utilities::Singleton<CollectiblePoolManager> {
public:
    using CollectibleBlock = Game::Scripts::Gorvane::Collectibles::CollectibleBlock;

    std::vector<CollectibleItemPool> itemPools;

    void Start() override;

    // Null, after an error line, for an index without a pool.
    CollectibleBlock* Pull(int blockIndex);
    void Push(int blockIndex, CollectibleBlock& obj);
    // Every block of these pools still placed below `root` comes home, so that a level left before
    // its end (a restart, a fail, another level) does not take them down with it.
    void ReturnPlacedUnder(const engine::Transform& root);

    int IdleCount(int blockIndex) const;

    static void Declare(engine::TypeBuilder<CollectiblePoolManager>& type);

private:
    CollectibleItemPool* Find(int blockIndex);
};

} // namespace PlimsettGame::Managers
