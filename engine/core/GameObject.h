#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SlabAllocator.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;

// A node of the scene graph: a name, a tag, a layer, an active flag, one transform (always its
// first component) and an ordered list of further components.
class GameObject final : public Object {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // Creates an object in the active scene, or under `parent` (keeping local values at zero).
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
    // The first object with this name in the loaded scenes (active objects only).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    GameObject(PassKey, std::string name, bool active);
    ~GameObject() override;

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        detail::ComponentTypeKeys::Set(*raw, detail::ComponentTypeKey<T>());
        Attach(std::move(component), detail::HookFlagsOf<T>());
        return raw;
    }
    // For factories that only know the base type (the data module's registry).
    Component* AddComponent(std::unique_ptr<Component> component, uint8_t hooks);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* typed = As<T>(*component)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (T* typed = As<T>(*component)) {
                out.push_back(typed);
            }
        }
    }
    // Searches this object, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Searches this object, then its parents.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    // `component` as a T, or nullptr. A final component type is known by its key alone; a type
    // others derive from takes the key's shortcut first and the run-time check when it differs.
    template <typename T>
    static T* As(Component& component) {
        if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(&component); // an interface some components implement
        } else {
            const void* key = component.TypeKey();
            if (key == detail::ComponentTypeKey<T>()) {
                return static_cast<T*>(&component);
            }
            if constexpr (std::is_final_v<T>) {
                return key == nullptr ? dynamic_cast<T*>(&component) : nullptr;
            } else {
                return dynamic_cast<T*>(&component);
            }
        }
    }

private:
    friend class Component;
    friend class LifeCycle;
    friend class ObjectRegistry;
    friend class SceneTree;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    // Recomputes the hierarchy flag below here and runs enable/disable hooks where it changed.
    void RefreshActiveInHierarchy();
    std::unique_ptr<Component> DetachComponent(Component* component);

    // Most objects carry a few components: their list is made this long at once.
    static constexpr size_t InitialComponentCapacity = 4;
    using ComponentList = std::vector<std::unique_ptr<Component>, SlabStorage<std::unique_ptr<Component>>>;

    Transform* _transform = nullptr;
    ComponentList _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _sceneHandle = 0; // the scene of a root object (children take their root's)
    int _storeIndex = -1; // position in the object registry's store
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

// `object` as a T, or nullptr: scene objects and components are told apart by their kind and a
// component's type by its key (see GameObject::As), anything else by a run-time check.
template <typename T>
T* ObjectAs(Object& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return object.ObjectKind() == Object::Kind::GameObject ? static_cast<GameObject*>(&object) : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return object.ObjectKind() == Object::Kind::Component
                   ? GameObject::As<T>(static_cast<Component&>(object))
                   : nullptr;
    } else {
        return dynamic_cast<T*>(&object);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        if (T* found = _transform->GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        _transform->GetChild(i)->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = _transform; at != nullptr; at = at->Parent()) {
        const GameObject& object = at->GetGameObject();
        if (!includeInactive && !object.ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
