#pragma once

#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/managers/ObjectPool.h"
#include "game/squad/EnemyBullet.h"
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

// The idle bullets of one enemy bullet template, and how many of them the enemies of the level
// being played may have flying at once.
struct EnemyBulletPool {
    engine::Ref<engine::Template> bulletTemplate;
    ObjectPool<Game::Scripts::Gorvane::EnemyBullet> bullets;
    int wanted = 0;
    bool unusable = false; // the template makes no bullet: asked once, not at every shot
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

    // Enemy bullets, pooled per template. Each enemy placed claims room for the bullets it may
    // have flying at once before it fires; the pools fill up to what the level's enemies claim
    // together and keep their bullets for the levels after.
    using EnemyBullet = Game::Scripts::Gorvane::EnemyBullet;
    void ReserveEnemyBullets(const engine::Template& bullet, int count);
    // An active bullet, still parked under this object; null when the template makes none.
    EnemyBullet* PullEnemyBullet(const engine::Template& bullet);
    // False for a bullet no pool made (the caller destroys it then).
    bool PushEnemyBullet(EnemyBullet& bullet);
    // A level being left: the bullets flying in it come home and its enemies' claims end.
    void ReleaseEnemyBulletsOf(const engine::Transform& level);
    const std::vector<EnemyBulletPool>& EnemyBulletPools() const { return _enemyBullets; }

    static void Declare(engine::TypeBuilder<ItemPoolManager>& type);

private:
    ItemPool* Find(ThrowObjectType throwObjectType);
    EnemyBulletPool& EnemyBulletsOf(const engine::Template& bullet);

    std::vector<EnemyBulletPool> _enemyBullets;
};

} // namespace PlimsettGame::Managers
