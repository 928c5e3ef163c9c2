#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Points in the frame where engine modules run their systems (see ARCHITECTURE.md, "The frame").
enum class FramePhase {
    Input,           // before anything else in the frame
    PhysicsStep,     // inside each fixed step, after the physics-step hooks
    AfterUpdate,     // after update hooks and timed routines: tweens and delayed calls
    AfterLateUpdate, // after late-update hooks: the camera brain
    Render,
    EndOfFrame, // after deferred destruction and scene loads
};

// A module-wide service owned by the runtime (physics world, tween system, renderer state...).
// Created on first use, destroyed in reverse order when the runtime resets.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// The engine's registry: every object, the per-hook lists, scenes, time, routines and the
// module services. One instance; tests call Reset between cases.
class Runtime {
public:
    static Runtime& Get();
    // Destroys every object, scene and service and starts afresh (time, frame count, log counts stay).
    static void Reset();

    // Runs one frame of `deltaSeconds` of real time.
    void Step(float deltaSeconds);
    bool InFrame() const { return _inFrame; }

    using SystemId = int;
    // Systems with a lower order run first within a phase.
    SystemId AddSystem(FramePhase phase, int order, std::function<void()> system);
    void RemoveSystem(SystemId id);

    template <typename T>
    T& Service() {
        const size_t index = ServiceIndex<T>();
        if (index >= _serviceSlots.size()) {
            _serviceSlots.resize(index + 1, nullptr);
        }
        if (_serviceSlots[index] == nullptr) {
            auto created = std::make_unique<T>();
            _serviceSlots[index] = created.get();
            _services.emplace_back(index, std::move(created));
        }
        return *static_cast<T*>(_serviceSlots[index]);
    }
    template <typename T>
    T* FindService() const {
        const size_t index = ServiceIndex<T>();
        return index < _serviceSlots.size() ? static_cast<T*>(_serviceSlots[index]) : nullptr;
    }

    // Every live component of type T (also interfaces) in the loaded scenes, in creation order.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : _objects) {
            CollectFrom<T>(*object, out, includeInactive);
        }
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // Engine internals used by the object model.
    ObjectId Register(Object* object);
    void Unregister(Object* object);
    Object* Lookup(ObjectId id) const {
        if (id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    GameObject& AdoptObject(std::unique_ptr<GameObject> object, int sceneHandle);
    void QueueDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void KeepAcrossLoads(GameObject& object);
    void OnComponentActivated(Component& component);
    void OnComponentDeactivated(Component& component);
    void OnRootAdded(GameObject& object, int sceneHandle);
    void OnRootRemoved(GameObject& object);
    Scene* SceneByHandle(int handle);

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);

    // Scenes (SceneManager is the public face).
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { _activeScene = scene.Handle(); }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    void RequestSceneLoad(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation,
                          int frames);
    void RegisterSceneBuilder(std::string name, SceneManager::Builder builder,
                              SceneManager::Preparer preparer = {});
    void SetBuildScenes(std::vector<std::string> scenes) { _buildScenes = std::move(scenes); }
    const std::vector<std::string>& BuildScenes() const { return _buildScenes; }
    bool HasSceneBuilder(std::string_view name) const;
    int AddSceneLoadedListener(SceneManager::LoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // Time state (Time is the public face).
    struct Clock {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        int targetFrameRate = -1;
        bool quitRequested = false;
        bool focused = true;
        float fixedAccumulator = 0.0f;
    };
    Clock& GetClock() { return _clock; }

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct SystemEntry {
        SystemId id;
        FramePhase phase;
        int order;
        std::function<void()> run;
        bool removed = false;
    };
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    struct PendingDestroy {
        ObjectId id;
        double at;
    };
    struct RunningRoutine {
        uint32_t id;
        ObjectId owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct SceneLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft;
    };

    static size_t NextServiceIndex();
    template <typename T>
    static size_t ServiceIndex() {
        static const size_t index = NextServiceIndex();
        return index;
    }
    template <typename T>
    static void CollectFrom(const GameObject& object, std::vector<T*>& out, bool includeInactive);

    void RunSystems(FramePhase phase);
    void InsertSystem(SystemEntry entry);
    void RunHooks(HookList& list, uint8_t flag);
    void AddToHookLists(Component& component);
    void RemoveFromHookLists(Component& component);
    void RunStarts();
    void RunRoutines();
    bool RoutineReady(Routine::Handle leaf) const;
    void ResumeRoutine(RunningRoutine& routine);
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void LoadSceneNow(const std::string& name, LoadSceneMode mode);
    // One frame of an asynchronous load's preparation; true once the scene can be built.
    bool PrepareStep(SceneLoad& load);
    void DestroyTree(GameObject& object);
    void DestroyComponent(Component& component);
    void ClearAll();
    void FreeZombies();
    RunningRoutine* FindRoutine(uint32_t id);
    void Activate(Component& component);
    void Deactivate(Component& component);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    int _nextSceneHandle = 1;
    int _activeScene = 0;
    int _keptScene = 0;

    std::vector<SystemEntry> _systems;
    std::vector<SystemEntry> _addedSystems;
    int _runningSystems = 0;
    SystemId _nextSystemId = 1;
    std::vector<std::pair<size_t, std::unique_ptr<RuntimeService>>> _services;
    std::vector<RuntimeService*> _serviceSlots;

    HookList _update;
    HookList _fixedUpdate;
    HookList _lateUpdate;
    std::vector<ObjectId> _pendingStart;
    std::vector<ObjectId> _startBatch;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _destroyBatch;
    std::vector<RunningRoutine> _routines;
    std::vector<std::unique_ptr<GameObject>> _zombieObjects;
    std::vector<std::unique_ptr<Component>> _zombieComponents;
    uint32_t _nextRoutineId = 1;
    std::vector<SceneLoad> _sceneLoads;
    struct SceneBuilder {
        std::string name;
        SceneManager::Builder build;
        SceneManager::Preparer prepare;
    };
    std::vector<SceneBuilder> _sceneBuilders;
    std::vector<std::string> _buildScenes;
    std::vector<std::pair<int, SceneManager::LoadedListener>> _sceneLoadedListeners;
    int _nextListenerId = 1;

    Clock _clock;
    bool _inFrame = false;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
void Runtime::CollectFrom(const GameObject& object, std::vector<T*>& out, bool includeInactive) {
    if (object.IsBeingDestroyed() || (!includeInactive && !object.ActiveInHierarchy())) {
        return;
    }
    object.GetComponents<T>(out);
}

} // namespace engine
