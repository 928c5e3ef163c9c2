#pragma once

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/HookLists.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Scheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The engine's one instance: it owns the core's parts (the object registry, the scene tree and
// its loader, the life cycle and hook lists, the scheduler, the frame systems and services, the
// clock) and the frame loop over them, and offers what modules and the game use. Tests call
// Reset between cases.
class Runtime {
public:
    // Inline: every object, component and lookup asks for it, many thousand times a level load.
    static Runtime& Get() {
        Runtime* current = _current;
        return current != nullptr ? *current : Create();
    }
    // Destroys every object, scene and service and starts afresh (time, frame count, log counts stay).
    static void Reset();

    // Runs one frame of `deltaSeconds` of real time.
    void Step(float deltaSeconds) { _loop.Step(deltaSeconds); }
    bool InFrame() const { return _loop.InFrame(); }

    using SystemId = FrameSystems::SystemId;
    // Systems with a lower order run first within a phase.
    SystemId AddSystem(FramePhase phase, int order, std::function<void()> system) {
        return _systems.Add(phase, order, std::move(system));
    }
    void RemoveSystem(SystemId id) { _systems.Remove(id); }

    template <typename T>
    T& Service() {
        return _services.Get<T>();
    }
    template <typename T>
    T* FindService() const {
        return _services.Find<T>();
    }

    // Every live component of type T (also interfaces) in the loaded scenes, in creation order.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        _registry.FindObjectsOfType<T>(out, includeInactive);
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return _registry.FindObjectOfType<T>(includeInactive);
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _registry.Objects(); }

    // Time state (Time is the public face).
    using Clock = engine::Clock;
    Clock& GetClock() { return _clock; }

    // The parts, for the object model and the modules that need one directly.
    ObjectRegistry& GetRegistry() { return _registry; }
    SceneTree& GetSceneTree() { return _tree; }
    SceneLoader& GetSceneLoader() { return _loader; }
    LifeCycle& GetLifeCycle() { return _lifeCycle; }
    Scheduler& GetScheduler() { return _scheduler; }

    // Calls of the scene graph's objects and transforms.
    GameObject& AdoptObject(std::unique_ptr<GameObject> object, int sceneHandle);
    void OnRootAdded(GameObject& object, int sceneHandle) { _tree.OnRootAdded(object, sceneHandle); }
    void OnRootRemoved(GameObject& object) { _tree.OnRootRemoved(object); }
    Scene* SceneByHandle(int handle) { return _tree.SceneByHandle(handle); }
    Scene& ActiveScene() { return _tree.ActiveScene(); }
    void OnComponentActivated(Component& component) { _lifeCycle.OnComponentActivated(component); }
    void OnComponentDeactivated(Component& component) { _lifeCycle.OnComponentDeactivated(component); }
    void StopRoutinesOf(const Component& owner) { _scheduler.StopRoutinesOf(owner); }

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    static Runtime& Create();
    void ClearAll();

    // The instance Get returns, beside the owner in Runtime.cpp; null before the first Get and
    // once Reset starts destroying it.
    static inline Runtime* _current = nullptr;

    // In construction order: each part gets the ones it calls.
    Clock _clock;
    ObjectRegistry _registry;
    HookLists _hooks;
    FrameSystems _systems;
    RuntimeServices _services;
    Scheduler _scheduler;
    LifeCycle _lifeCycle;
    SceneTree _tree;
    SceneLoader _loader;
    FrameLoop _loop;
};

} // namespace engine
