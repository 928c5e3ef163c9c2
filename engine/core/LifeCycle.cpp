#include "engine/core/LifeCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/HookLists.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

namespace engine {

LifeCycle::LifeCycle(ObjectRegistry& registry, HookLists& hooks, Scheduler& scheduler)
    : _registry(registry), _hooks(hooks), _scheduler(scheduler) {
    _pendingStart.reserve(256);
    _startBatch.reserve(256);
}

void LifeCycle::OnObjectActivated(GameObject& object) {
    if (_activationHolds > 0) {
        _pendingActivation.push_back(object.Id());
        return;
    }
    RunActivationHooks(object);
}

void LifeCycle::RunActivationHooks(GameObject& object) {
    // Hooks may add or remove components and children; walk by index and re-check.
    for (size_t i = 0;
         i < object._components.size() && object._activeInHierarchy && !object.IsBeingDestroyed(); ++i) {
        Component& component = *object._components[i];
        if (component.IsBeingDestroyed()) {
            continue;
        }
        if (!component._awoken) {
            component._awoken = true;
            component.Awake();
        }
        if (component._enabled && object._activeInHierarchy && !component.IsBeingDestroyed()) {
            OnComponentActivated(component);
        }
    }
}

void LifeCycle::OnComponentAdded(Component& component) {
    GameObject& object = *component._gameObject;
    if (_activationHolds > 0) {
        _pendingActivation.push_back(object.Id()); // its object's waiting hooks cover it
        return;
    }
    component._awoken = true;
    component.Awake();
    if (component._enabled && !component.IsBeingDestroyed() && object._activeInHierarchy) {
        OnComponentActivated(component);
    }
}

void LifeCycle::ReleaseActivation() {
    if (_activationHolds == 0 || --_activationHolds > 0) {
        return;
    }
    // An object may wait more than once (activated, then given a component); its hooks run at
    // its first place and the later ones find nothing left to do.
    std::vector<ObjectId> waiting;
    waiting.swap(_pendingActivation);
    for (const ObjectId id : waiting) {
        if (Object* object = _registry.Lookup(id)) {
            RunActivationHooks(*static_cast<GameObject*>(object));
        }
    }
    // Keep the storage for the next hold (every instantiation takes one) unless a hook began a new list.
    if (_pendingActivation.empty()) {
        waiting.clear();
        _pendingActivation.swap(waiting);
    }
}

void LifeCycle::OnComponentActivated(Component& component) {
    if (component._enabledCalled || component.IsBeingDestroyed()) {
        return;
    }
    component._enabledCalled = true;
    component.OnEnable();
    if (!component._enabledCalled || component.IsBeingDestroyed()) {
        return; // disabled or destroyed by its own enable hook
    }
    if (component._started) {
        _hooks.Add(component);
    } else if (!component._startQueued) {
        component._startQueued = true;
        _pendingStart.push_back(component.Id());
    }
}

void LifeCycle::OnComponentDeactivated(Component& component) {
    if (!component._enabledCalled) {
        return;
    }
    component._enabledCalled = false;
    _hooks.Remove(component);
    component.OnDisable();
}

void LifeCycle::RunStarts() {
    _startBatch.clear();
    _startBatch.swap(_pendingStart);
    for (const ObjectId id : _startBatch) {
        auto* component = static_cast<Component*>(_registry.Lookup(id));
        if (component == nullptr || !component->_startQueued) {
            continue;
        }
        component->_startQueued = false;
        if (!component->_enabledCalled || !component->IsActiveAndEnabled()) {
            continue; // queued again when it is enabled
        }
        component->_started = true;
        component->Start();
        if (component->_enabledCalled && component->IsActiveAndEnabled()) {
            _hooks.Add(*component);
        }
    }
    _startBatch.clear();
}

void LifeCycle::DestroyNow(Object* object) {
    if (object == nullptr || object->_destroying) {
        return;
    }
    if (object->_kind == Object::Kind::GameObject) {
        DestroyTree(*static_cast<GameObject*>(object));
    } else if (object->_kind == Object::Kind::Component) {
        auto& component = *static_cast<Component*>(object);
        // An object's transform goes with the object.
        if (component._gameObject != nullptr && component._gameObject->_transform == &component) {
            DestroyTree(component.GetGameObject());
        } else {
            DestroyComponent(component);
        }
    } else {
        object->_destroying = true;
        object->OnDestroyRequested();
        _registry.Unregister(object);
    }
}

namespace {
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectTree(transform.GetChild(i)->GetGameObject(), out);
    }
}
} // namespace

void LifeCycle::DestroyTree(GameObject& root) {
    if (_treeDepth == _treeLists.size()) {
        _treeLists.emplace_back();
    }
    std::vector<GameObject*>& tree = _treeLists[_treeDepth];
    ++_treeDepth;
    tree.clear();
    CollectTree(root, tree);
    // Destroy hooks may add children below or reorder them; the tree is collected again only then.
    const uint64_t shape = root.GetTransform().HierarchyStamp();
    for (GameObject* object : tree) {
        object->_destroying = true;
    }
    // Disable hooks, then destroy hooks, parents before children.
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            component._destroying = true;
            OnComponentDeactivated(component);
            _scheduler.StopRoutinesOf(component);
        }
    }
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._awoken) {
                component._awoken = false;
                component.OnDestroy();
            }
        }
    }
    root.GetTransform().DetachFromParent();
    // Children added by destroy hooks go too.
    if (root.GetTransform().HierarchyStamp() != shape) {
        tree.clear();
        CollectTree(root, tree);
    }
    for (GameObject* object : tree) {
        object->_destroying = true;
        for (const auto& component : object->_components) {
            component->_destroying = true;
            _hooks.Remove(*component);
            _registry.Unregister(component.get());
        }
        _registry.Unregister(object);
        // Keep the memory until the frame ends: the hook that asked for this may still be running.
        _registry.Retire(*object);
    }
    tree.clear();
    --_treeDepth;
}

void LifeCycle::DestroyComponent(Component& component) {
    component._destroying = true;
    OnComponentDeactivated(component);
    _scheduler.StopRoutinesOf(component);
    if (component._awoken) {
        component._awoken = false;
        component.OnDestroy();
    }
    _hooks.Remove(component);
    _registry.Unregister(&component);
    _registry.Retire(component._gameObject->DetachComponent(&component));
}

} // namespace engine
