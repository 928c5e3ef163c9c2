#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Component;
class GameObject;
class HookLists;
class ObjectRegistry;
class Scheduler;

// The components' life-cycle hooks in their order: enable and disable (joining and leaving the
// per-frame hook lists), the start of new components at the next frame, and destruction (disable
// hooks, then destroy hooks, parents before children).
class LifeCycle {
public:
    LifeCycle(ObjectRegistry& registry, HookLists& hooks, Scheduler& scheduler);
    LifeCycle(const LifeCycle&) = delete;
    LifeCycle& operator=(const LifeCycle&) = delete;

    void OnComponentActivated(Component& component);
    void OnComponentDeactivated(Component& component);
    // Start hooks of the components enabled since the last call.
    void RunStarts();

    // Destroys now: a scene object with its children and components, a component, or an asset.
    void DestroyNow(Object* object);

private:
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& component);

    ObjectRegistry& _registry;
    HookLists& _hooks;
    Scheduler& _scheduler;
    std::vector<ObjectId> _pendingStart;
    std::vector<ObjectId> _startBatch;
};

} // namespace engine
