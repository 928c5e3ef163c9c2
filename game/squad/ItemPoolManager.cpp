#include "game/squad/ItemPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace PlimsettGame::Managers {

namespace {
constexpr std::string_view Source = "PlimsettGame.Managers.ItemPoolManager";
}

void ItemPool::Declare(engine::TypeBuilder<ItemPool>& type) {
    type.Field("throwObjectType", &ItemPool::throwObjectType)
        .Field("initialAmount", &ItemPool::initialAmount)
        .Field("throwObjectTemplate", &ItemPool::throwObjectTemplate);
}

void ItemPoolManager::Declare(engine::TypeBuilder<ItemPoolManager>& type) {
    Singleton::Declare(type);
    type.Field("itemPools", &ItemPoolManager::itemPools);
}

void ItemPoolManager::Start() {
    for (ItemPool& pool : itemPools) {
        pool.items.Fill(pool.throwObjectTemplate.Get(), pool.initialAmount, GetTransform(), Source);
    }
}

ItemPool* ItemPoolManager::Find(ThrowObjectType throwObjectType) {
    const int index = static_cast<int>(throwObjectType);
    if (index < 0 || index >= static_cast<int>(itemPools.size()) ||
        !itemPools[static_cast<size_t>(index)].throwObjectTemplate) {
        engine::Log::Error(Source,
                           "Target Item Pool not found!! - item type : " +
                               Game::Scripts::Gorvane::Soldiers::ThrowObjectTypeName(throwObjectType));
        return nullptr;
    }
    return &itemPools[static_cast<size_t>(index)];
}

ItemPoolManager::ThrowObject* ItemPoolManager::Pull(ThrowObjectType throwObjectType) {
    ItemPool* pool = Find(throwObjectType);
    return pool != nullptr ? pool->items.Take(pool->throwObjectTemplate.Get(), GetTransform(), Source)
                           : nullptr;
}

void ItemPoolManager::Push(ThrowObjectType throwObjectType, ThrowObject& obj) {
    if (ItemPool* pool = Find(throwObjectType)) {
        // Two hits in one step may both return the same projectile; it is listed idle once.
        pool->items.Return(obj, GetTransform(), true);
    }
}

void ItemPoolManager::ReturnLodgedUnder(const engine::Transform& root) {
    // Only instances a pool made can be out, so their parents tell without walking the level.
    for (ItemPool& pool : itemPools) {
        for (const engine::Ref<ThrowObject>& made : pool.items.Made()) {
            ThrowObject* projectile = made.Get();
            if (projectile != nullptr && projectile->GetTransform().IsChildOf(root) &&
                !pool.items.IsIdle(*projectile)) {
                projectile->KillFlight();
                Push(projectile->type, *projectile);
            }
        }
    }
}

int ItemPoolManager::IdleCount(ThrowObjectType throwObjectType) const {
    const int index = static_cast<int>(throwObjectType);
    if (index < 0 || index >= static_cast<int>(itemPools.size())) {
        return 0;
    }
    return itemPools[static_cast<size_t>(index)].items.IdleCount();
}

} // namespace PlimsettGame::Managers
