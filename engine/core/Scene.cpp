/*
 * SceneManager's static calls forward to the current Runtime: loading, builders and listeners go
 * to its scene loader, while creating, unloading and finding scenes go to its scene tree.
 * AsyncOperation carries the outcome of a load back to the caller, as a progress value, an error
 * text and callbacks run on completion.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        callback();
        return;
    }
    _completed.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
    _error = std::move(error);
    // An empty error means success. A failed load keeps the progress it had reached, so progress
    // alone does not tell that it is over.
    if (_error.empty()) {
        _progress = 1.0f;
    }
    _done = true;
    // The list is moved out after _done is set, so a callback that calls OnCompleted again runs
    // its new callback at once and leaves the list being walked unchanged.
    const auto callbacks = std::move(_completed);
    _completed.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

void SceneManager::RegisterScene(std::string name, Builder builder, Preparer preparer) {
    Runtime::Get().GetSceneLoader().RegisterBuilder(std::move(name), std::move(builder), std::move(preparer));
}

bool SceneManager::HasScene(std::string_view name) {
    return Runtime::Get().GetSceneLoader().HasBuilder(name);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Get();
    // With no operation and 0 frames to pass, the scene is loaded before this returns when called
    // outside a frame, and is queued when called inside one.
    runtime.GetSceneLoader().Request(std::string(name), mode, nullptr, 0, runtime.InFrame());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    Runtime& runtime = Runtime::Get();
    // The 1 keeps the request queued even outside a frame: the first pass over the requests only
    // counts it down, and preparation starts on the next.
    runtime.GetSceneLoader().Request(std::string(name), mode, operation, 1, runtime.InFrame());
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::string name = BuildSceneName(buildIndex);
    if (name.empty()) {
        // A bad index still yields an operation, already completed with the error, so callers need
        // no null check and a callback added later runs at once.
        auto operation = std::make_shared<AsyncOperation>();
        const std::string error = "Scene with build index " + std::to_string(buildIndex) +
                                  " cannot be loaded: the build holds " + std::to_string(BuildSceneCount()) +
                                  " scenes.";
        Log::Error("engine.SceneManager", error);
        operation->Complete(error);
        return operation;
    }
    return LoadSceneAsync(name, mode);
}

void SceneManager::SetBuildScenes(std::vector<std::string> scenes) {
    Runtime::Get().GetSceneLoader().SetBuildScenes(std::move(scenes));
}

int SceneManager::BuildSceneCount() {
    return static_cast<int>(Runtime::Get().GetSceneLoader().BuildScenes().size());
}

std::string SceneManager::BuildSceneName(int buildIndex) {
    const auto& scenes = Runtime::Get().GetSceneLoader().BuildScenes();
    // With 3 scenes, 0 to 2 are held; -1 and 3 give the empty name that LoadSceneAsync takes as a
    // bad index.
    return buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size())
               ? scenes[static_cast<size_t>(buildIndex)]
               : std::string();
}

Scene& SceneManager::CreateScene(std::string name) {
    return Runtime::Get().GetSceneTree().CreateScene(std::move(name));
}

void SceneManager::UnloadScene(Scene& scene) {
    Runtime::Get().GetSceneTree().UnloadScene(scene);
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Get().GetSceneTree().ActiveScene();
}

void SceneManager::SetActiveScene(Scene& scene) {
    Runtime::Get().GetSceneTree().SetActiveScene(scene);
}

int SceneManager::SceneCount() {
    return static_cast<int>(Runtime::Get().GetSceneTree().Scenes().size());
}

// The index must lie from 0 to SceneCount() - 1. It is a position in the list of loaded scenes,
// not a build index, and it shifts when an earlier scene is unloaded.
Scene& SceneManager::GetSceneAt(int index) {
    return *Runtime::Get().GetSceneTree().Scenes()[static_cast<size_t>(index)];
}

// Names need not be unique among loaded scenes; the one created first wins.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Runtime::Get().GetSceneTree().Scenes()) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    return Runtime::Get().GetSceneLoader().AddLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    Runtime::Get().GetSceneLoader().RemoveLoadedListener(id);
}

} // namespace engine
