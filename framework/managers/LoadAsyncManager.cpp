/*
 * Runs a scene load as a routine that reports progress each frame, while a completion callback on
 * the engine's operation sends the last report. The two meet in _isDone, which ends the progress
 * loop. A separate scene-loaded listener, registered in Start, records the scene's handle, and the
 * last report turns that handle into a scene pointer.
 */
#include "framework/managers/LoadAsyncManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <string>

namespace PlimsettGame::Managers {

namespace {
constexpr std::string_view Source = "PlimsettGame.Managers.LoadAsyncManager";
}

void LoadAsyncManager::Declare(engine::TypeBuilder<LoadAsyncManager>& type) {
    Utilities::Singleton<LoadAsyncManager>::Declare(type);
}

void LoadAsyncManager::Start() {
    // The listener holds a Ref, not a bare this, so a call after the manager is gone does nothing.
    const engine::Ref<LoadAsyncManager> self(this);
    _sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene& scene, engine::LoadSceneMode) {
            if (LoadAsyncManager* manager = self.Get()) {
                manager->_scene = scene.Handle();
            }
        });
}

void LoadAsyncManager::OnDestroy() {
    // Zero means no listener is registered, as when Start never ran.
    if (_sceneLoadedListener != 0) {
        engine::SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener);
        _sceneLoadedListener = 0;
    }
}

void LoadAsyncManager::LoadSceneAsync(int sceneIndex, LoadAsyncEvent loadAsyncEvent) {
    StartRoutine(Loading(sceneIndex, std::move(loadAsyncEvent)));
}

// Ids count up from 1 and are not reused after a removal. A callback added before a pending load
// passes its first frame is dropped by that load's clear.
int LoadAsyncManager::AddOnLoadAsyncEvent(LoadAsyncEvent callback) {
    const int id = _nextCallbackId++;
    _onLoadAsyncEvent.emplace_back(id, std::move(callback));
    return id;
}

void LoadAsyncManager::RemoveOnLoadAsyncEvent(int id) {
    _onLoadAsyncEvent.erase(std::remove_if(_onLoadAsyncEvent.begin(), _onLoadAsyncEvent.end(),
                                           [id](const auto& entry) { return entry.first == id; }),
                            _onLoadAsyncEvent.end());
}

// Both parameters are taken by value because the routine outlives the call that started it.
engine::Routine LoadAsyncManager::Loading(int sceneIndex, LoadAsyncEvent loadAsyncEvent) {
    // 1. One frame first, so the scene that asked has drawn once.
    co_await engine::WaitFrame{};
    // 2. This load's callback is the only one; start loading.
    _onLoadAsyncEvent.clear();
    if (loadAsyncEvent) {
        AddOnLoadAsyncEvent(std::move(loadAsyncEvent));
    }
    _isDone = false;
    // Reset before the load starts, so a scene from an earlier load cannot be reported for this
    // one.
    _scene.reset();
    _sceneIndex = sceneIndex;
    _error.clear();
    _async = engine::SceneManager::LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Single);
    const engine::Ref<LoadAsyncManager> self(this);
    // The operation keeps this callback, so a shared pointer here would make it own itself.
    // Comparing it with _async also ignores the completion of a load that a newer one has
    // replaced.
    const std::weak_ptr<engine::AsyncOperation> operation = _async;
    _async->OnCompleted([self, operation] {
        LoadAsyncManager* manager = self.Get();
        if (manager != nullptr && manager->_async == operation.lock()) {
            manager->OnCompleted();
        }
    });
    // 3. Progress once a frame until it is done.
    while (!_isDone) {
        Report(_async->Progress(), false, nullptr);
        co_await engine::WaitFrame{};
    }
}

void LoadAsyncManager::OnCompleted() {
    // 4. Done: the last report, with the scene when there is one.
    _isDone = true;
    if (_async->Failed()) {
        _error = _async->Error();
        engine::Log::Error(Source, "The scene with build index " + std::to_string(_sceneIndex) +
                                       " could not be loaded: " + _error);
        Report(_async->Progress(), true, nullptr);
        return;
    }
    Report(_async->Progress(), _async->IsDone(), LoadedScene());
}

const engine::Scene* LoadAsyncManager::LoadedScene() const {
    // The handle is looked up at each call instead of keeping a scene pointer.
    return _scene ? engine::Runtime::Get().SceneByHandle(*_scene) : nullptr;
}

void LoadAsyncManager::Report(float progress, bool isDone, const engine::Scene* scene) {
    // A callback may start another load, which replaces the list.
    const auto callbacks = _onLoadAsyncEvent;
    for (const auto& entry : callbacks) {
        if (entry.second) {
            entry.second(progress, isDone, scene);
        }
    }
}

} // namespace PlimsettGame::Managers
