#include "game/squad/ItemPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"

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
        pool.items.reserve(pool.items.size() + static_cast<size_t>(std::max(pool.initialAmount, 0)));
        for (int i = 0; i < pool.initialAmount; ++i) {
            ThrowObject* made = Make(pool);
            if (made == nullptr) {
                break;
            }
            pool.items.emplace_back(made);
            made->GetGameObject().SetActive(false);
        }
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

ItemPoolManager::ThrowObject* ItemPoolManager::Make(ItemPool& pool) {
    const engine::Template* source = pool.throwObjectTemplate.Get();
    engine::GameObject* root = source != nullptr ? engine::Instantiate(*source, &GetTransform()) : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    auto* made = root->GetComponent<ThrowObject>();
    if (made == nullptr) {
        engine::Log::Error(Source, "Template " + source->RootName() + " has no ThrowObject");
        engine::Object::DestroyImmediate(root);
    }
    return made;
}

ItemPoolManager::ThrowObject* ItemPoolManager::Pull(ThrowObjectType throwObjectType) {
    ItemPool* pool = Find(throwObjectType);
    if (pool == nullptr) {
        return nullptr;
    }
    // Last in, first out; instances destroyed with whatever held them drop out here.
    while (!pool->items.empty()) {
        ThrowObject* item = pool->items.back().Get();
        pool->items.pop_back();
        if (item != nullptr && !item->IsBeingDestroyed()) {
            item->GetGameObject().SetActive(true);
            return item;
        }
    }
    ThrowObject* made = Make(*pool);
    if (made != nullptr) {
        made->GetGameObject().SetActive(true);
    }
    return made;
}

void ItemPoolManager::Push(ThrowObjectType throwObjectType, ThrowObject& obj) {
    ItemPool* pool = Find(throwObjectType);
    if (pool == nullptr) {
        return;
    }
    // Two hits in one step may both return the same projectile; it is listed idle once.
    for (const engine::Ref<ThrowObject>& idle : pool->items) {
        if (idle == &obj) {
            return;
        }
    }
    engine::Transform& transform = obj.GetTransform();
    transform.SetParent(&GetTransform(), true);
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    obj.GetGameObject().SetActive(false);
    pool->items.emplace_back(&obj);
}

void ItemPoolManager::ReturnLodgedUnder(const engine::Transform& root) {
    std::vector<ThrowObject*> found;
    root.GetGameObject().GetComponentsInChildren<ThrowObject>(found, true);
    for (ThrowObject* projectile : found) {
        projectile->KillFlight();
        Push(projectile->type, *projectile);
    }
}

int ItemPoolManager::IdleCount(ThrowObjectType throwObjectType) const {
    const int index = static_cast<int>(throwObjectType);
    if (index < 0 || index >= static_cast<int>(itemPools.size())) {
        return 0;
    }
    int count = 0;
    for (const engine::Ref<ThrowObject>& idle : itemPools[static_cast<size_t>(index)].items) {
        count += idle ? 1 : 0;
    }
    return count;
}

} // namespace PlimsettGame::Managers
