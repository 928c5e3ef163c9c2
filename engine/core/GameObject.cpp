/*
 * Builds scene objects, finds them by name or tag, and keeps each one's active-in-hierarchy flag
 * in step with its own flag and its parent's. Create, SetActive and the recursion over children
 * all go through RefreshActiveInHierarchy, which hands an object that became active to the
 * LifeCycle and runs the disable work itself for one that became inactive. Components enter
 * through Attach and leave through DetachComponent, and both mark the transform's hierarchy as
 * changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(PassKey, std::string name, bool active)
    : Object(Kind::GameObject), _activeSelf(active) {
    SetName(std::move(name));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
    Runtime& runtime = Runtime::Get();
    auto created = std::make_unique<GameObject>(PassKey{}, std::move(name), active);
    auto transform = std::make_unique<Transform>();
    Transform* rawTransform = transform.get();
    created->_transform = rawTransform;
    rawTransform->_gameObject = created.get();
    // The typed AddComponent normally sets this key. The transform bypasses it, so the key is set
    // here to let GameObject::As match it by comparison alone.
    detail::ComponentTypeKeys::Set(*transform, detail::ComponentTypeKey<Transform>());
    created->_components.reserve(InitialComponentCapacity);
    created->_components.push_back(std::move(transform));

    // A parent already being destroyed is ignored, and the new object becomes a root of the active
    // scene instead.
    const bool asChild = parent != nullptr && !parent->IsBeingDestroyed();
    GameObject& object =
        runtime.AdoptObject(std::move(created), asChild ? 0 : runtime.ActiveScene().Handle());
    if (asChild) {
        rawTransform->_parent = parent;
        parent->_children.push_back(rawTransform);
        object._layer = parent->GetGameObject()._layer;
        rawTransform->MarkHierarchyChanged();
    }
    // The hierarchy flag starts false, so an active object under an active parent changes here and
    // gets its activation hooks. This comes after linking because the result depends on the
    // parent.
    object.RefreshActiveInHierarchy();
    return &object;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : Runtime::Get().Objects()) {
        if (!object->IsBeingDestroyed() && object->_activeInHierarchy && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Runtime::Get().Objects()) {
        if (!object->IsBeingDestroyed() && object->_activeInHierarchy && object->_tag == tag) {
            return object.get();
        }
    }
    return nullptr;
}

// Appends to `out` without clearing it, so results of several calls can be gathered in one list.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (const auto& object : Runtime::Get().Objects()) {
        if (!object->IsBeingDestroyed() && object->_activeInHierarchy && object->_tag == tag) {
            out.push_back(object.get());
        }
    }
}

// Create gives a child scene handle 0, so the handle is read from the root of its tree.
Scene* GameObject::GetScene() const {
    const Transform& root =
        _transform->Parent() == nullptr ? *_transform : const_cast<Transform*>(_transform)->Root();
    return Runtime::Get().SceneByHandle(root.GetGameObject()._sceneHandle);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("engine.GameObject", "A layer must be between 0 and 31.");
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsBeingDestroyed()) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    Attach(std::move(component), hooks);
    return raw;
}

// The owner and hook flags are set before the LifeCycle is told, since Awake may use the owner and
// the hook lists read the flags. On an inactive object nothing runs yet; Awake waits for
// activation.
void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component& added = *component;
    added._gameObject = this;
    added._hooks = hooks;
    _components.push_back(std::move(component));
    _transform->MarkHierarchyChanged();
    if (!_activeInHierarchy || IsBeingDestroyed()) {
        return;
    }
    Runtime::Get().GetLifeCycle().OnComponentAdded(added);
}

// An unchanged flag ends the recursion, because the children depend only on this flag and their
// own. For example, activating a child under an inactive parent computes false again and runs no
// hooks; activating the parent later reaches the child through the loop below.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->Parent();
    const bool active = _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        return;
    }
    // Stored before any hook runs, so hooks see the new state and the loop below can notice when
    // one of them reactivates the object.
    _activeInHierarchy = active;
    _transform->MarkHierarchyChanged();
    Runtime& runtime = Runtime::Get();
    if (active) {
        runtime.GetLifeCycle().OnObjectActivated(*this);
    } else {
        // Hooks may add or remove components and children; walk by index and re-check.
        for (size_t i = 0; i < _components.size() && !_activeInHierarchy && !IsBeingDestroyed(); ++i) {
            Component& component = *_components[i];
            if (component.IsBeingDestroyed()) {
                continue;
            }
            runtime.OnComponentDeactivated(component);
            runtime.StopRoutinesOf(component);
        }
    }
    for (int i = 0; i < _transform->ChildCount() && !IsBeingDestroyed(); ++i) {
        _transform->GetChild(i)->GetGameObject().RefreshActiveInHierarchy();
    }
}

// Passes ownership to the caller, so the component outlives its removal from the list; returns
// nullptr if it isn't attached here.
std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> detached = std::move(*it);
            _components.erase(it);
            _transform->MarkHierarchyChanged();
            return detached;
        }
    }
    return nullptr;
}

} // namespace engine
