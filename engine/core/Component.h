#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Collider;
class Transform;
struct Collision;

// Which per-frame hooks a component type overrides; the engine keeps one list per hook so that
// a component without an update hook costs nothing per frame.
enum HookFlags : uint8_t {
    HookNone = 0,
    HookUpdate = 1 << 0,
    HookFixedUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
};

namespace detail {
// One address per component type, so a lookup by type is a pointer compare instead of a walk of
// the type's ancestry (and the name compares that run-time type checks fall back to). Never
// written; not const, so no linker can fold two types' keys into one address.
template <typename T>
const void* ComponentTypeKey() {
    static char key;
    return &key;
}
struct ComponentTypeKeys;
} // namespace detail

// A behaviour attached to a scene object. Override only the hooks you need; they are public so
// the engine can find which ones a type overrides when it is added (see GameObject::AddComponent).
class Component : public Object {
public:
    Component() : Object(Kind::Component) {}
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;
    std::string_view TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: hooks run.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    bool CompareTag(std::string_view tag) const;

    // Timed routines run on the owner: they stop when it is destroyed or its object deactivates.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Life-cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics contacts, delivered after a physics step to enabled components.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // The type the component was created as (see detail::ComponentTypeKey), or nullptr when it
    // was made by code that did not say.
    const void* TypeKey() const { return _typeKey; }

private:
    friend class GameObject;
    friend class HookLists;
    friend class LifeCycle;
    friend struct detail::ComponentTypeKeys;

    GameObject* _gameObject = nullptr;
    const void* _typeKey = nullptr;
    uint8_t _hooks = HookNone;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    // Position in the per-hook lists (HookLists), -1 when absent.
    int _updateSlot = -1;
    int _fixedSlot = -1;
    int _lateSlot = -1;
};

namespace detail {
template <typename T>
constexpr uint8_t HookFlagsOf() {
    uint8_t flags = HookNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        flags |= HookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        flags |= HookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        flags |= HookLateUpdate;
    }
    return flags;
}
} // namespace detail

namespace detail {
// For factories that create components (the data module's registry).
struct ComponentTypeKeys {
    static void Set(Component& component, const void* key) { component._typeKey = key; }
};
} // namespace detail

} // namespace engine
