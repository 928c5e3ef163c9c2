/*
 * Load requests become built scenes here. Request rejects unknown names, then either loads at once
 * or queues; ProcessRequests later advances each queued load and calls LoadNow when it is due.
 * Asynchronous loads go through PrepareStep first, while plain ones only count down frames.
 * LoadNow makes the scene, runs its builder with activation held, and then tells the listeners.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::string_view Source = "engine.Runtime";

// Where an asynchronous load's preparation ends; building the scene takes it to 1.
constexpr float PreparedProgress = 0.9f;
} // namespace

// Registering a known name replaces both its builder and its preparer, so leaving the preparer out
// drops the earlier one.
void SceneLoader::RegisterBuilder(std::string name, SceneManager::Builder builder,
                                  SceneManager::Preparer preparer) {
    for (auto& entry : _builders) {
        if (entry.name == name) {
            entry.build = std::move(builder);
            entry.prepare = std::move(preparer);
            return;
        }
    }
    _builders.push_back({std::move(name), std::move(builder), std::move(preparer)});
}

// The pointer is into _builders and holds only until a new name is registered.
const SceneLoader::Builder* SceneLoader::FindBuilder(std::string_view name) const {
    const auto found = std::find_if(_builders.begin(), _builders.end(),
                                    [name](const auto& entry) { return entry.name == name; });
    return found != _builders.end() ? &*found : nullptr;
}

bool SceneLoader::HasBuilder(std::string_view name) const {
    return FindBuilder(name) != nullptr;
}

int SceneLoader::AddLoadedListener(SceneManager::LoadedListener listener) {
    const int id = _nextListenerId++;
    _loadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneLoader::RemoveLoadedListener(int id) {
    _loadedListeners.erase(std::remove_if(_loadedListeners.begin(), _loadedListeners.end(),
                                          [id](const auto& entry) { return entry.first == id; }),
                           _loadedListeners.end());
}

void SceneLoader::Request(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation,
                          int frames, bool inFrame) {
    if (!HasBuilder(name)) {
        const std::string error = "Scene '" + name + "' cannot be loaded: no scene of that name exists.";
        Log::Error(Source, error);
        if (operation) {
            operation->Complete(error);
        }
        return;
    }
    if (!inFrame && frames == 0) {
        LoadNow(name, mode);
        if (operation) {
            operation->Complete({});
        }
        return;
    }
    _requests.push_back({std::move(name), mode, std::move(operation), frames});
}

void SceneLoader::LoadNow(const std::string& name, LoadSceneMode mode) {
    const Builder* builder = FindBuilder(name);
    if (builder == nullptr) {
        Log::Error(Source, "Scene '" + name + "' cannot be loaded: no scene of that name exists.");
        return;
    }
    // A copy: the builder may register scenes, moving the list.
    const SceneManager::Builder build = builder->build;
    // Unloading comes before CreateScene, or the new scene would be unloaded with the rest.
    if (mode == LoadSceneMode::Single) {
        _tree.UnloadAllButKept();
    }
    Scene& scene = _tree.CreateScene(name);
    // If no scene was active, CreateScene has already made the new one active, so an additive load
    // then restores the new scene itself.
    const int previousActive = _tree.ActiveHandle();
    _tree.SetActiveScene(scene);
    // The hold must span the whole build, and its release comes before the listeners, which
    // therefore see a scene whose activation is no longer held.
    _lifeCycle.HoldActivation();
    build(scene);
    _lifeCycle.ReleaseActivation();
    if (mode == LoadSceneMode::Additive) {
        if (Scene* previous = _tree.SceneByHandle(previousActive)) {
            _tree.SetActiveScene(*previous);
        }
    }
    // Listeners may add or remove listeners while being called, so a copy is walked; one removed
    // during the pass is still called this time.
    const auto listeners = _loadedListeners;
    for (const auto& entry : listeners) {
        entry.second(scene, mode);
    }
}

// False means either still waiting or failed. The caller tells them apart by IsDone, since a
// failure completes the operation here. The request must have an operation.
bool SceneLoader::PrepareStep(PendingLoad& request) {
    if (request.framesLeft > 0) {
        --request.framesLeft;
        return false;
    }
    const Builder* builder = FindBuilder(request.name);
    // Without a preparer there is nothing to wait for, and the scene can be built in this same
    // pass.
    if (builder == nullptr || !builder->prepare) {
        return true;
    }
    const ScenePreparation step = builder->prepare();
    if (!step.error.empty()) {
        const std::string error = "Scene '" + request.name + "' cannot be loaded: " + step.error;
        Log::Error(Source, error);
        request.operation->Complete(error);
        return false;
    }
    // A step reporting 0.5 shows as 0.45, and 1 or more as 0.9; only Complete sets 1.
    request.operation->_progress = std::clamp(step.progress, 0.0f, 1.0f) * PreparedProgress;
    return step.ready;
}

void SceneLoader::ProcessRequests() {
    if (_requests.empty()) {
        return;
    }
    std::vector<PendingLoad> requests;
    // Taking the list first means that requests made by builders, listeners or callbacks during
    // this pass wait for the next one.
    requests.swap(_requests);
    for (PendingLoad& request : requests) {
        if (request.operation) {
            if (!PrepareStep(request)) {
                // An unfinished load goes back in the queue; a failed one is already done and is
                // dropped.
                if (!request.operation->IsDone()) {
                    _requests.push_back(std::move(request));
                }
                continue;
            }
        } else if (request.framesLeft > 0) {
            --request.framesLeft;
            _requests.push_back(std::move(request));
            continue;
        }
        LoadNow(request.name, request.mode);
        // Completion follows the build and the listeners, so its callbacks find the scene in
        // place.
        if (request.operation) {
            request.operation->Complete({});
        }
    }
}

} // namespace engine
