/*
 * Lends effect objects by slot number and takes them back on a timer. Pop takes an instance from
 * the slot's pool and schedules its return; the delayed call ends in Push, which parks it under
 * this manager again. Slot does the range check for both, and the pools ignore an object that is
 * already idle, so an early return and a later timer can both arrive.
 */
#include "framework/managers/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace PlimsettGame::Managers {

void PoolManager::Declare(engine::TypeBuilder<PoolManager>& type) {
    Utilities::Singleton<PoolManager>::Declare(type);
    type.Field("poolItems", &PoolManager::poolItems);
}

void PoolManager::Start() {
    Init();
}

void PoolManager::Init() {
    // Init is public and Start calls it too; a second fill would double each slot's instances.
    if (_filled) {
        return;
    }
    _filled = true;
    for (PoolItem& item : poolItems) {
        item.stacks.Fill(item.templateObject.Get(), item.amount, GetTransform(),
                         engine::TypeNameOf<PoolManager>());
    }
}

// With five slots, 0 to 4 are valid; -1 and 5 give null. The warning appears once per manager,
// whichever slot was asked for.
PoolItem* PoolManager::Slot(int poolItemName) {
    if (poolItemName >= 0 && poolItemName < SlotCount()) {
        return &poolItems[static_cast<size_t>(poolItemName)];
    }
    if (!_warnedRange) {
        _warnedRange = true; // once: a caller asking every frame would flood the log
        engine::Log::Warning(engine::TypeNameOf<PoolManager>(),
                             "No pool slot " + std::to_string(poolItemName) + " (there are " +
                                 std::to_string(SlotCount()) + "); nothing is shown");
    }
    return nullptr;
}

engine::GameObject* PoolManager::Pop(int poolItemName) {
    PoolItem* item = Slot(poolItemName);
    // Stopping here on a missing template keeps Take from logging a warning and an error at every
    // call.
    if (item == nullptr || item->templateObject.Get() == nullptr) {
        return nullptr;
    }
    engine::GameObject* instance =
        item->stacks.Take(item->templateObject.Get(), GetTransform(), engine::TypeNameOf<PoolManager>());
    if (instance != nullptr) {
        PushDelayed(poolItemName, instance, item->destroyDuration);
    }
    return instance;
}

void PoolManager::Push(int poolItemName, engine::GameObject* poolItemObject) {
    PoolItem* item = Slot(poolItemName);
    if (item == nullptr || poolItemObject == nullptr || poolItemObject->IsBeingDestroyed()) {
        return;
    }
    // False keeps the local rotation as it is; only the position is reset.
    item->stacks.Return(*poolItemObject, GetTransform(), false);
}

void PoolManager::PushInvoke(int poolItemName, engine::GameObject* poolItemObject, float time) {
    PushDelayed(poolItemName, poolItemObject, time);
}

void PoolManager::PushDelayed(int poolItemName, engine::GameObject* poolItemObject, float time) {
    if (poolItemObject == nullptr) {
        return;
    }
    // Refs are held because the manager or the object may be destroyed before the time is up.
    const engine::Ref<PoolManager> self(this);
    const engine::Ref<engine::GameObject> object(poolItemObject);
    // The object is the call's target, so its destruction cancels the return.
    engine::Tweens::DelayedCall(time,
                                [self, poolItemName, object] {
                                    if (PoolManager* manager = self.Get()) {
                                        manager->Push(poolItemName, object.Get());
                                    }
                                })
        .SetRealTime()
        .SetTarget(*poolItemObject);
}

void PoolManager::ReturnOutUnder(const engine::Transform& root) {
    for (PoolItem& item : poolItems) {
        // Made also lists idle instances, which Return leaves alone. Return changes only the idle
        // list, so this loop's list stays intact.
        for (const engine::Ref<engine::GameObject>& made : item.stacks.Made()) {
            engine::GameObject* instance = made.Get();
            if (instance != nullptr && instance->GetTransform().IsChildOf(root)) {
                item.stacks.Return(*instance, GetTransform(), false);
            }
        }
    }
}

int PoolManager::IdleCount(int slot) const {
    // An unknown slot counts as 0 here without using up the one range warning.
    return slot >= 0 && slot < SlotCount() ? poolItems[static_cast<size_t>(slot)].stacks.IdleCount() : 0;
}

int PoolManager::OutCount(int slot) const {
    return slot >= 0 && slot < SlotCount() ? poolItems[static_cast<size_t>(slot)].stacks.OutCount() : 0;
}

} // namespace PlimsettGame::Managers
