#include "engine/core/Runtime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::string_view Source = "engine.Runtime";

std::unique_ptr<Runtime>& Instance() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}
} // namespace

Runtime& Runtime::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<Runtime>();
    }
    return *instance;
}

void Runtime::Reset() {
    auto& instance = Instance();
    if (instance) {
        instance->ClearAll();
        instance.reset();
    }
}

Runtime::Runtime() {
    _slots.reserve(1024);
    _objects.reserve(1024);
    _update.items.reserve(256);
    _fixedUpdate.items.reserve(256);
    _lateUpdate.items.reserve(64);
    _pendingStart.reserve(256);
    _startBatch.reserve(256);
    _destroyQueue.reserve(64);
    _destroyBatch.reserve(64);
    _routines.reserve(64);
}

// Objects and services go in the same order as on a reset, not in member order.
Runtime::~Runtime() {
    ClearAll();
}

namespace {
// Generations come from one process-wide counter, so an id never matches a later object, not even
// one made by a fresh runtime after a reset (weak references held in statics outlive runtimes).
uint32_t NextGeneration() {
    static uint32_t generation = 0;
    ++generation;
    if (generation == 0) {
        generation = 1; // 0 means "no object" in a Ref
    }
    return generation;
}
} // namespace

size_t Runtime::NextServiceIndex() {
    static size_t next = 0;
    return next++;
}

// ---- registry ------------------------------------------------------------------------------

ObjectId Runtime::Register(Object* object) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({nullptr, NextGeneration()});
    }
    _slots[index].object = object;
    return {index, _slots[index].generation};
}

void Runtime::Unregister(Object* object) {
    const ObjectId id = object->_id;
    if (id.index >= _slots.size()) {
        return;
    }
    Slot& slot = _slots[id.index];
    if (slot.object != object || slot.generation != id.generation) {
        return;
    }
    slot.object = nullptr;
    slot.generation = NextGeneration();
    _freeSlots.push_back(id.index);
}

// ---- objects and scenes --------------------------------------------------------------------

GameObject& Runtime::AdoptObject(std::unique_ptr<GameObject> object, int sceneHandle) {
    GameObject& adopted = *object;
    adopted._storeIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(object));
    if (sceneHandle != 0) {
        OnRootAdded(adopted, sceneHandle);
    }
    return adopted;
}

void Runtime::OnRootAdded(GameObject& object, int sceneHandle) {
    Scene* scene = SceneByHandle(sceneHandle);
    if (scene == nullptr) {
        scene = &ActiveScene();
    }
    object._sceneHandle = scene->Handle();
    scene->_roots.push_back(&object);
}

void Runtime::OnRootRemoved(GameObject& object) {
    if (Scene* scene = SceneByHandle(object._sceneHandle)) {
        auto& roots = scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    object._sceneHandle = 0;
}

Scene* Runtime::SceneByHandle(int handle) {
    for (const auto& scene : _scenes) {
        if (scene->_handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& Runtime::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->_name = std::move(name);
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    Scene& created = *scene;
    _scenes.push_back(std::move(scene));
    if (_activeScene == 0) {
        _activeScene = created._handle;
    }
    return created;
}

Scene& Runtime::ActiveScene() {
    if (Scene* scene = SceneByHandle(_activeScene)) {
        return *scene;
    }
    for (const auto& scene : _scenes) {
        if (scene->_handle != _keptScene) {
            _activeScene = scene->_handle;
            return *scene;
        }
    }
    Scene& created = CreateScene("Untitled");
    _activeScene = created._handle;
    return created;
}

void Runtime::UnloadScene(Scene& scene) {
    const int handle = scene._handle;
    // Destroying a root removes it from the list; copy the handles first.
    std::vector<GameObject*> roots = scene._roots;
    for (GameObject* root : roots) {
        DestroyNow(root);
    }
    scene._loaded = false;
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                 [handle](const std::unique_ptr<Scene>& s) { return s->_handle == handle; }),
                  _scenes.end());
    if (_activeScene == handle) {
        _activeScene = 0;
    }
    if (_keptScene == handle) {
        _keptScene = 0;
    }
}

void Runtime::KeepAcrossLoads(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    if (root.IsBeingDestroyed()) {
        return;
    }
    if (_keptScene == 0) {
        const int previousActive = _activeScene;
        _keptScene = CreateScene("DontDestroyOnLoad").Handle();
        _activeScene = previousActive;
    }
    if (root._sceneHandle == _keptScene) {
        return;
    }
    OnRootRemoved(root);
    OnRootAdded(root, _keptScene);
}

void Runtime::RegisterSceneBuilder(std::string name, SceneManager::Builder builder,
                                   SceneManager::Preparer preparer) {
    for (auto& entry : _sceneBuilders) {
        if (entry.name == name) {
            entry.build = std::move(builder);
            entry.prepare = std::move(preparer);
            return;
        }
    }
    _sceneBuilders.push_back({std::move(name), std::move(builder), std::move(preparer)});
}

bool Runtime::HasSceneBuilder(std::string_view name) const {
    return std::any_of(_sceneBuilders.begin(), _sceneBuilders.end(),
                       [name](const auto& entry) { return entry.name == name; });
}

int Runtime::AddSceneLoadedListener(SceneManager::LoadedListener listener) {
    const int id = _nextListenerId++;
    _sceneLoadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    _sceneLoadedListeners.erase(std::remove_if(_sceneLoadedListeners.begin(), _sceneLoadedListeners.end(),
                                               [id](const auto& entry) { return entry.first == id; }),
                                _sceneLoadedListeners.end());
}

void Runtime::RequestSceneLoad(std::string name, LoadSceneMode mode,
                               std::shared_ptr<AsyncOperation> operation, int frames) {
    if (!HasSceneBuilder(name)) {
        const std::string error = "Scene '" + name + "' cannot be loaded: no scene of that name exists.";
        Log::Error(Source, error);
        if (operation) {
            operation->Complete(error);
        }
        return;
    }
    if (!_inFrame && frames == 0) {
        LoadSceneNow(name, mode);
        if (operation) {
            operation->Complete({});
        }
        return;
    }
    _sceneLoads.push_back({std::move(name), mode, std::move(operation), frames});
}

void Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const auto builder = std::find_if(_sceneBuilders.begin(), _sceneBuilders.end(),
                                      [&name](const auto& entry) { return entry.name == name; });
    if (builder == _sceneBuilders.end()) {
        Log::Error(Source, "Scene '" + name + "' cannot be loaded: no scene of that name exists.");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> unload;
        for (const auto& scene : _scenes) {
            if (scene->_handle != _keptScene) {
                unload.push_back(scene.get());
            }
        }
        for (Scene* scene : unload) {
            UnloadScene(*scene);
        }
    }
    Scene& scene = CreateScene(name);
    const int previousActive = _activeScene;
    _activeScene = scene._handle;
    const SceneManager::Builder build = builder->build;
    build(scene);
    if (mode == LoadSceneMode::Additive && SceneByHandle(previousActive) != nullptr) {
        _activeScene = previousActive;
    }
    const auto listeners = _sceneLoadedListeners;
    for (const auto& entry : listeners) {
        entry.second(scene, mode);
    }
}

// Where an asynchronous load's preparation ends; building the scene takes it to 1.
constexpr float PreparedProgress = 0.9f;

bool Runtime::PrepareStep(SceneLoad& load) {
    if (load.framesLeft > 0) {
        --load.framesLeft;
        return false;
    }
    const auto builder = std::find_if(_sceneBuilders.begin(), _sceneBuilders.end(),
                                      [&load](const auto& entry) { return entry.name == load.name; });
    if (builder == _sceneBuilders.end() || !builder->prepare) {
        return true;
    }
    const ScenePreparation step = builder->prepare();
    if (!step.error.empty()) {
        const std::string error = "Scene '" + load.name + "' cannot be loaded: " + step.error;
        Log::Error(Source, error);
        load.operation->Complete(error);
        return false;
    }
    load.operation->_progress = std::clamp(step.progress, 0.0f, 1.0f) * PreparedProgress;
    return step.ready;
}

void Runtime::ProcessSceneLoads() {
    if (_sceneLoads.empty()) {
        return;
    }
    std::vector<SceneLoad> loads;
    loads.swap(_sceneLoads);
    for (SceneLoad& load : loads) {
        if (load.operation) {
            if (!PrepareStep(load)) {
                if (!load.operation->IsDone()) {
                    _sceneLoads.push_back(std::move(load));
                }
                continue;
            }
        } else if (load.framesLeft > 0) {
            --load.framesLeft;
            _sceneLoads.push_back(std::move(load));
            continue;
        }
        LoadSceneNow(load.name, load.mode);
        if (load.operation) {
            load.operation->Complete({});
        }
    }
}

// ---- life cycle ----------------------------------------------------------------------------

void Runtime::OnComponentActivated(Component& component) {
    if (component._enabledCalled || component.IsBeingDestroyed()) {
        return;
    }
    component._enabledCalled = true;
    component.OnEnable();
    if (!component._enabledCalled || component.IsBeingDestroyed()) {
        return; // disabled or destroyed by its own enable hook
    }
    if (component._started) {
        AddToHookLists(component);
    } else if (!component._startQueued) {
        component._startQueued = true;
        _pendingStart.push_back(component.Id());
    }
}

void Runtime::OnComponentDeactivated(Component& component) {
    if (!component._enabledCalled) {
        return;
    }
    component._enabledCalled = false;
    RemoveFromHookLists(component);
    component.OnDisable();
}

void Runtime::AddToHookLists(Component& component) {
    auto add = [&component](HookList& list, int& slot, uint8_t flag) {
        if ((component._hooks & flag) != 0 && slot < 0) {
            slot = static_cast<int>(list.items.size());
            list.items.push_back(&component);
        }
    };
    add(_update, component._updateSlot, HookUpdate);
    add(_fixedUpdate, component._fixedSlot, HookFixedUpdate);
    add(_lateUpdate, component._lateSlot, HookLateUpdate);
}

void Runtime::RemoveFromHookLists(Component& component) {
    auto remove = [](HookList& list, int& slot) {
        if (slot >= 0) {
            list.items[static_cast<size_t>(slot)] = nullptr;
            list.dirty = true;
            slot = -1;
        }
    };
    remove(_update, component._updateSlot);
    remove(_fixedUpdate, component._fixedSlot);
    remove(_lateUpdate, component._lateSlot);
}

void Runtime::RunHooks(HookList& list, uint8_t flag) {
    // Components enabled during the walk join at the end and run next time; removed ones leave a
    // hole that is closed afterwards, keeping the order stable.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        if (component == nullptr) {
            continue;
        }
        switch (flag) {
        case HookUpdate:
            component->Update();
            break;
        case HookFixedUpdate:
            component->FixedUpdate();
            break;
        default:
            component->LateUpdate();
            break;
        }
    }
    if (!list.dirty) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < list.items.size(); ++read) {
        Component* component = list.items[read];
        if (component == nullptr) {
            continue;
        }
        int& slot = flag == HookUpdate
                        ? component->_updateSlot
                        : (flag == HookFixedUpdate ? component->_fixedSlot : component->_lateSlot);
        slot = static_cast<int>(write);
        list.items[write++] = component;
    }
    list.items.resize(write);
    list.dirty = false;
}

void Runtime::RunStarts() {
    _startBatch.clear();
    _startBatch.swap(_pendingStart);
    for (const ObjectId id : _startBatch) {
        auto* component = static_cast<Component*>(Lookup(id));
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
            AddToHookLists(*component);
        }
    }
    _startBatch.clear();
}

// ---- destruction ---------------------------------------------------------------------------

void Runtime::QueueDestroy(Object* object, float delay) {
    if (object->_destroying || (object->_destroyQueued && delay <= 0.0f)) {
        return;
    }
    if (delay <= 0.0f) {
        object->_destroyQueued = true;
    }
    _destroyQueue.push_back({object->Id(), _clock.time + static_cast<double>(std::max(0.0f, delay))});
}

void Runtime::ProcessDestroyQueue() {
    if (_destroyQueue.empty()) {
        return;
    }
    _destroyBatch.clear();
    _destroyBatch.swap(_destroyQueue);
    for (const PendingDestroy& pending : _destroyBatch) {
        if (pending.at > _clock.time) {
            _destroyQueue.push_back(pending);
            continue;
        }
        if (Object* object = Lookup(pending.id)) {
            DestroyNow(object);
        }
    }
    _destroyBatch.clear();
}

void Runtime::DestroyNow(Object* object) {
    if (object == nullptr || object->_destroying) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyTree(*gameObject);
    } else if (auto* transform = dynamic_cast<Transform*>(object)) {
        DestroyTree(transform->GetGameObject());
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(*component);
    } else {
        object->_destroying = true;
        object->OnDestroyRequested();
        Unregister(object);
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

void Runtime::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->_destroying = true;
    }
    // Disable hooks, then destroy hooks, parents before children.
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            component._destroying = true;
            OnComponentDeactivated(component);
            StopRoutinesOf(component);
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
    tree.clear();
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->_destroying = true;
        for (const auto& component : object->_components) {
            component->_destroying = true;
            RemoveFromHookLists(*component);
            Unregister(component.get());
        }
        Unregister(object);
        // Keep the memory until the frame ends: the hook that asked for this may still be running.
        const size_t index = static_cast<size_t>(object->_storeIndex);
        if (index < _objects.size() && _objects[index].get() == object) {
            std::unique_ptr<GameObject> owned = std::move(_objects[index]);
            if (index + 1 != _objects.size()) {
                _objects[index] = std::move(_objects.back());
                _objects[index]->_storeIndex = static_cast<int>(index);
            }
            _objects.pop_back();
            owned->_storeIndex = -1;
            _zombieObjects.push_back(std::move(owned));
        }
    }
}

void Runtime::DestroyComponent(Component& component) {
    component._destroying = true;
    OnComponentDeactivated(component);
    StopRoutinesOf(component);
    if (component._awoken) {
        component._awoken = false;
        component.OnDestroy();
    }
    RemoveFromHookLists(component);
    Unregister(&component);
    if (std::unique_ptr<Component> owned = component._gameObject->DetachComponent(&component)) {
        _zombieComponents.push_back(std::move(owned));
    }
}

void Runtime::FreeZombies() {
    _zombieComponents.clear();
    _zombieObjects.clear();
}

// ---- routines ------------------------------------------------------------------------------

Runtime::RunningRoutine* Runtime::FindRoutine(uint32_t id) {
    for (RunningRoutine& routine : _routines) {
        if (routine.id == id) {
            return &routine;
        }
    }
    return nullptr;
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsBeingDestroyed()) {
        Log::Warning(owner.TypeName(), "A routine cannot start on an inactive or destroyed object.");
        handle.destroy();
        return {};
    }
    const uint32_t id = _nextRoutineId++;
    _routines.push_back({id, owner.Id(), handle});
    ResumeRoutine(_routines.back());
    return {id};
}

void Runtime::ResumeRoutine(RunningRoutine& entry) {
    const uint32_t id = entry.id;
    Routine::Handle leaf = entry.handle;
    while (leaf.promise().wait == RoutineWait::Child && leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    entry.running = true;
    leaf.promise().wait = RoutineWait::None;
    leaf.resume();
    while (leaf.done() && leaf.promise().parent) {
        Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        parent.resume();
        leaf = parent;
    }
    // The routine may have started others (moving the vector) or stopped itself.
    RunningRoutine* after = FindRoutine(id);
    if (after == nullptr) {
        return;
    }
    after->running = false;
    if (after->stopped || after->handle.done()) {
        if (after->handle) {
            after->handle.destroy();
            after->handle = {};
        }
        after->stopped = true;
    }
}

bool Runtime::RoutineReady(Routine::Handle leaf) const {
    const Routine::promise_type& promise = leaf.promise();
    if (promise.suspendedFrame >= _clock.frameCount) {
        return false;
    }
    switch (promise.wait) {
    case RoutineWait::ScaledSeconds:
        return _clock.time >= promise.resumeAt;
    case RoutineWait::RealSeconds:
        return _clock.unscaledTime >= promise.resumeAt;
    default:
        return true;
    }
}

void Runtime::RunRoutines() {
    for (size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i].stopped) {
            continue;
        }
        if (Lookup(_routines[i].owner) == nullptr) {
            _routines[i].handle.destroy();
            _routines[i].handle = {};
            _routines[i].stopped = true;
            continue;
        }
        Routine::Handle leaf = _routines[i].handle;
        while (leaf.promise().wait == RoutineWait::Child && leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        if (RoutineReady(leaf)) {
            ResumeRoutine(_routines[i]);
        }
    }
    _routines.erase(
        std::remove_if(_routines.begin(), _routines.end(),
                       [](const RunningRoutine& routine) { return routine.stopped && !routine.running; }),
        _routines.end());
}

void Runtime::StopRoutine(RoutineHandle handle) {
    RunningRoutine* routine = FindRoutine(handle.id);
    if (routine == nullptr || routine->stopped) {
        return;
    }
    routine->stopped = true;
    if (!routine->running && routine->handle) {
        routine->handle.destroy();
        routine->handle = {};
    }
}

void Runtime::StopRoutinesOf(const Component& owner) {
    const ObjectId id = owner.Id();
    for (RunningRoutine& routine : _routines) {
        if (routine.owner == id && !routine.stopped) {
            StopRoutine({routine.id});
        }
    }
}

// ---- frame ---------------------------------------------------------------------------------

Runtime::SystemId Runtime::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    const SystemId id = _nextSystemId++;
    SystemEntry entry{id, phase, order, std::move(system)};
    if (_runningSystems > 0) {
        // A system may add another while the list is walked: it joins after the walk.
        _addedSystems.push_back(std::move(entry));
        return id;
    }
    InsertSystem(std::move(entry));
    return id;
}

void Runtime::InsertSystem(SystemEntry entry) {
    const auto at =
        std::upper_bound(_systems.begin(), _systems.end(), entry, [](const auto& a, const auto& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    _systems.insert(at, std::move(entry));
}

void Runtime::RemoveSystem(SystemId id) {
    _addedSystems.erase(std::remove_if(_addedSystems.begin(), _addedSystems.end(),
                                       [id](const auto& s) { return s.id == id; }),
                        _addedSystems.end());
    if (_runningSystems > 0) {
        for (SystemEntry& entry : _systems) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        return;
    }
    _systems.erase(
        std::remove_if(_systems.begin(), _systems.end(), [id](const auto& s) { return s.id == id; }),
        _systems.end());
}

void Runtime::RunSystems(FramePhase phase) {
    ++_runningSystems;
    for (size_t i = 0; i < _systems.size(); ++i) {
        if (_systems[i].phase == phase && !_systems[i].removed) {
            _systems[i].run();
        }
    }
    if (--_runningSystems > 0) {
        return;
    }
    if (std::any_of(_systems.begin(), _systems.end(), [](const auto& s) { return s.removed; })) {
        _systems.erase(
            std::remove_if(_systems.begin(), _systems.end(), [](const auto& s) { return s.removed; }),
            _systems.end());
    }
    if (!_addedSystems.empty()) {
        std::vector<SystemEntry> added;
        added.swap(_addedSystems);
        for (SystemEntry& entry : added) {
            InsertSystem(std::move(entry));
        }
    }
}

void Runtime::Step(float deltaSeconds) {
    Clock& clock = _clock;
    _inFrame = true;
    const float realDelta = std::max(0.0f, deltaSeconds);
    const float scaledDelta = std::min(realDelta, clock.maximumDeltaTime) * clock.timeScale;
    ++clock.frameCount;
    clock.unscaledDeltaTime = realDelta;
    clock.unscaledTime += realDelta;
    clock.deltaTime = scaledDelta;
    clock.time += scaledDelta;

    RunSystems(FramePhase::Input);

    clock.fixedAccumulator += scaledDelta;
    const float fixedStep = clock.fixedDeltaTime;
    while (clock.fixedAccumulator + 1e-5f >= fixedStep) {
        clock.fixedAccumulator -= fixedStep;
        clock.fixedTime += fixedStep;
        clock.inFixedStep = true;
        RunHooks(_fixedUpdate, HookFixedUpdate);
        RunSystems(FramePhase::PhysicsStep);
        clock.inFixedStep = false;
    }
    if (clock.fixedAccumulator < 0.0f) {
        clock.fixedAccumulator = 0.0f;
    }

    RunStarts();
    RunHooks(_update, HookUpdate);
    RunRoutines();
    RunSystems(FramePhase::AfterUpdate);
    RunHooks(_lateUpdate, HookLateUpdate);
    RunSystems(FramePhase::AfterLateUpdate);
    RunSystems(FramePhase::Render);

    ProcessDestroyQueue();
    ProcessSceneLoads();
    FreeZombies();
    RunSystems(FramePhase::EndOfFrame);
    _inFrame = false;
}

void Runtime::ClearAll() {
    for (RunningRoutine& routine : _routines) {
        if (routine.handle) {
            routine.handle.destroy();
            routine.handle = {};
        }
        routine.stopped = true;
    }
    _routines.clear();
    while (!_scenes.empty()) {
        UnloadScene(*_scenes.back());
    }
    // Objects never placed in a scene (none should exist, but stay safe).
    while (!_objects.empty()) {
        DestroyNow(_objects.back().get());
    }
    FreeZombies();
    _sceneLoads.clear();
    // Newest first; a service's slot is cleared before it goes so others cannot reach it.
    while (!_services.empty()) {
        auto service = std::move(_services.back());
        _services.pop_back();
        _serviceSlots[service.first] = nullptr;
        service.second.reset();
    }
    _serviceSlots.clear();
    _systems.clear();
    _addedSystems.clear();
}

} // namespace engine
