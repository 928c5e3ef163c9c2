/*
 * Keeps projectiles and enemy bullets for reuse, parked under this object while idle. Soldiers'
 * projectiles come from authored pools picked by type number; enemy bullets come from pools
 * created on demand, one per template. Enemies reserve bullets before firing, pull them per shot,
 * and the bullets push themselves back. When a level is left, whatever still hangs under it has to
 * be called home before the level is destroyed.
 */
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

// The type's number is the index into itemPools; the throwObjectType label stored in the pool is
// not consulted. A pool without a template counts as not found, so Pull gives null and Push leaves
// the object where it is.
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
                // The flight ends before the projectile goes idle, so no leftover motion moves it
                // while it is parked.
                projectile->KillFlight();
                Push(projectile->type, *projectile);
            }
        }
    }
}

// Unlike Find, this answers 0 for an unknown type without logging an error.
int ItemPoolManager::IdleCount(ThrowObjectType throwObjectType) const {
    const int index = static_cast<int>(throwObjectType);
    if (index < 0 || index >= static_cast<int>(itemPools.size())) {
        return 0;
    }
    return itemPools[static_cast<size_t>(index)].items.IdleCount();
}

// Finds the pool by template identity, or adds an empty one. Adding may reallocate the vector, so
// a returned reference holds only until the next new template is seen.
EnemyBulletPool& ItemPoolManager::EnemyBulletsOf(const engine::Template& bullet) {
    for (EnemyBulletPool& pool : _enemyBullets) {
        if (pool.bulletTemplate.Get() == &bullet) {
            return pool;
        }
    }
    EnemyBulletPool& added = _enemyBullets.emplace_back();
    added.bulletTemplate = const_cast<engine::Template*>(&bullet);
    return added;
}

// Claims add up over the enemies of a level, and only the shortfall is made. With 4 bullets
// already made, a first claim of 3 leaves missing at -1; a second claim of 3 raises wanted to 6
// and asks for 2 more.
void ItemPoolManager::ReserveEnemyBullets(const engine::Template& bullet, int count) {
    EnemyBulletPool& pool = EnemyBulletsOf(bullet);
    if (count <= 0 || pool.unusable) {
        return;
    }
    pool.wanted += count;
    const int missing = pool.wanted - (pool.bullets.IdleCount() + pool.bullets.OutCount());
    const size_t before = pool.bullets.Made().size();
    pool.bullets.Fill(&bullet, missing, GetTransform(), Source);
    // Bullets were asked for but none was made, so the template is marked and later claims and
    // pulls return early.
    pool.unusable = missing > 0 && pool.bullets.Made().size() == before;
}

ItemPoolManager::EnemyBullet* ItemPoolManager::PullEnemyBullet(const engine::Template& bullet) {
    EnemyBulletPool& pool = EnemyBulletsOf(bullet);
    if (pool.unusable) {
        return nullptr;
    }
    EnemyBullet* taken = pool.bullets.Take(&bullet, GetTransform(), Source);
    pool.unusable = taken == nullptr;
    return taken;
}

// A bullet does not know its template, so the pools are asked in turn which of them owns it.
bool ItemPoolManager::PushEnemyBullet(EnemyBullet& bullet) {
    for (EnemyBulletPool& pool : _enemyBullets) {
        if (pool.bullets.Owns(bullet)) {
            pool.bullets.Return(bullet, GetTransform(), true);
            return true;
        }
    }
    return false;
}

void ItemPoolManager::ReleaseEnemyBulletsOf(const engine::Transform& level) {
    for (EnemyBulletPool& pool : _enemyBullets) {
        // Claims are dropped in every pool, while the bullets stay. The next level's enemies count
        // up from 0 again and reuse what is already there.
        pool.wanted = 0;
        for (const engine::Ref<EnemyBullet>& made : pool.bullets.Made()) {
            EnemyBullet* bullet = made.Get();
            if (bullet != nullptr && bullet->GetTransform().IsChildOf(level)) {
                pool.bullets.Return(*bullet, GetTransform(), true); // an idle one is left alone
            }
        }
    }
}

} // namespace PlimsettGame::Managers
