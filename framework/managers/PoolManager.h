#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/managers/PoolItem.h"

#include <vector>

namespace PlimsettGame::Managers {

// The effect pool: scene objects addressed by slot number (0 gate hit, 1 collectible hit, 2 enemy
// hit, 3 level-end block hit, 4 projectile landing). Whatever Pop hands out comes back by itself
// after its slot's destroyDuration of real time; callers place it and forget it.
class PoolManager final : public Utilities::Singleton<PoolManager> {
public:
    std::vector<PoolItem> poolItems;

    void Start() override;

    // Fills every slot with its authored amount.
    void Init();
    // An active instance of slot `poolItemName`, still parked under the manager; null when the
    // slot has no template (or does not exist).
    engine::GameObject* Pop(int poolItemName);
    void Push(int poolItemName, engine::GameObject* poolItemObject);
    void PushInvoke(int poolItemName, engine::GameObject* poolItemObject, float time);
    // Returns the object after `time` seconds of real time; an object destroyed meanwhile (with
    // the level it was placed in, say) is skipped.
    void PushDelayed(int poolItemName, engine::GameObject* poolItemObject, float time);

    // Brings home every effect out under `root` (a level about to be destroyed), so the pool
    // keeps its instances instead of losing them with the level.
    void ReturnOutUnder(const engine::Transform& root);

    // For the state dump.
    int SlotCount() const { return static_cast<int>(poolItems.size()); }
    int IdleCount(int slot) const;
    int OutCount(int slot) const;

    static void Declare(engine::TypeBuilder<PoolManager>& type);

private:
    PoolItem* Slot(int poolItemName);

    bool _filled = false;
    bool _warnedRange = false;
};

} // namespace PlimsettGame::Managers
