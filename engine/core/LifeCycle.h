#pragma once

#include "engine/core/Object.h"

#include <deque>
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

    // Creation and enable hooks of an object that became active in the hierarchy, or of a
    // component added to an active object.
    void OnObjectActivated(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentActivated(Component& component);
    void OnComponentDeactivated(Component& component);

    // While a scene is built, the objects that become active wait with their creation and enable
    // hooks until every object of the scene is in place: a lookup from any Awake (a manager's
    // Instance) then finds the whole scene, not only the objects activated before it. Releasing
    // the last hold runs the waiting hooks in the order the objects became active.
    void HoldActivation() { ++_activationHolds; }
    void ReleaseActivation();
    bool HoldsActivation() const { return _activationHolds > 0; }
    // Start hooks of the components enabled since the last call.
    void RunStarts();

    // Destroys now: a scene object with its children and components, a component, or an asset.
    void DestroyNow(Object* object);

private:
    void RunActivationHooks(GameObject& object);
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& component);

    ObjectRegistry& _registry;
    HookLists& _hooks;
    Scheduler& _scheduler;
    std::vector<ObjectId> _pendingStart;
    std::vector<ObjectId> _startBatch;
    int _activationHolds = 0;
    std::vector<ObjectId> _pendingActivation;
    // A list of the tree per nested destroy (a destroy hook may destroy another tree), each
    // keeping its storage for the next level unload; a deque so nesting never moves a list in use.
    std::deque<std::vector<GameObject*>> _treeLists;
    size_t _treeDepth = 0;
};

} // namespace engine
