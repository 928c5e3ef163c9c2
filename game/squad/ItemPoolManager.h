#pragma once

#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/managers/ObjectPool.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/ThrowObjectType.h"

#include <vector>

namespace engine {
class Transform;
}

namespace PlimsettGame::Managers {

// The idle projectiles of one type.
struct ItemPool {
    Game::Scripts::Gorvane::Soldiers::ThrowObjectType throwObjectType{}; // a label for authors
    int initialAmount = 0;
    engine::Ref<engine::Template> throwObjectTemplate;
    ObjectPool<Game::Scripts::Gorvane::Soldiers::ThrowObject> items; // the idle instances

    static void Declare(engine::TypeBuilder<ItemPool>& type);
};

// Projectile pools, element i serving the ThrowObjectType numbered i. Idle projectiles wait as
// inactive children of this object; a pool that runs dry grows by one.
class ItemPoolManager final : public Utilities::Singleton<ItemPoolManager> {
public:
    using ThrowObject = Game::Scripts::Gorvane::Soldiers::ThrowObject;
    using ThrowObjectType = Game::Scripts::Gorvane::Soldiers::ThrowObjectType;

    std::vector<ItemPool> itemPools;

    void Start() override;

    // Null, after an error line, for a type without a pool.
    ThrowObject* Pull(ThrowObjectType throwObjectType);
    void Push(ThrowObjectType throwObjectType, ThrowObject& obj);

    // Every projectile of these pools lodged in a target below `root` comes home, so that it
    // outlives the target's destruction (a level being unloaded).
    void ReturnLodgedUnder(const engine::Transform& root);

    int IdleCount(ThrowObjectType throwObjectType) const;

    static void Declare(engine::TypeBuilder<ItemPoolManager>& type);

private:
    ItemPool* Find(ThrowObjectType throwObjectType);
};

} // namespace PlimsettGame::Managers
