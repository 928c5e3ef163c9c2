#include "engine/core/Runtime.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::unique_ptr<Runtime>& Instance() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}
} // namespace

Runtime& Runtime::Create() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<Runtime>();
    }
    _current = instance.get();
    return *instance;
}

void Runtime::Reset() {
    auto& instance = Instance();
    if (instance) {
        instance->ClearAll();
        _current = nullptr;
        instance.reset();
    }
}

Runtime::Runtime()
    : _scheduler(_registry, _clock), _lifeCycle(_registry, _hooks, _scheduler), _tree(_lifeCycle),
      _loader(_tree, _lifeCycle),
      _loop({_clock, _systems, _hooks, _lifeCycle, _scheduler, _loader, _registry}) {}

// Objects and services go in the same order as on a reset, not in member order.
Runtime::~Runtime() {
    ClearAll();
}

GameObject& Runtime::AdoptObject(std::unique_ptr<GameObject> object, int sceneHandle) {
    GameObject& adopted = _registry.Adopt(std::move(object));
    if (sceneHandle != 0) {
        _tree.OnRootAdded(adopted, sceneHandle);
    }
    return adopted;
}

void Runtime::ClearAll() {
    _scheduler.StopAllRoutines();
    _tree.UnloadAll();
    // Objects never placed in a scene (none should exist, but stay safe).
    while (!_registry.Objects().empty()) {
        _lifeCycle.DestroyNow(_registry.Objects().back().get());
    }
    _registry.FreeRetired();
    _loader.ClearRequests();
    _services.Clear();
    _systems.Clear();
}

} // namespace engine
