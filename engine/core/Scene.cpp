#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        callback();
        return;
    }
    _completed.push_back(std::move(callback));
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    Runtime::Get().RegisterSceneBuilder(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
    return Runtime::Get().HasSceneBuilder(name);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime::Get().RequestSceneLoad(std::string(name), mode, nullptr, 0);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    // A few frames of progress before the scene appears, as a real load would take.
    Runtime::Get().RequestSceneLoad(std::string(name), mode, operation, 3);
    return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
    return Runtime::Get().CreateScene(std::move(name));
}

void SceneManager::UnloadScene(Scene& scene) {
    Runtime::Get().UnloadScene(scene);
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Get().ActiveScene();
}

void SceneManager::SetActiveScene(Scene& scene) {
    Runtime::Get().SetActiveScene(scene);
}

int SceneManager::SceneCount() {
    return static_cast<int>(Runtime::Get().Scenes().size());
}

Scene& SceneManager::GetSceneAt(int index) {
    return *Runtime::Get().Scenes()[static_cast<size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Runtime::Get().Scenes()) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    return Runtime::Get().AddSceneLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    Runtime::Get().RemoveSceneLoadedListener(id);
}

} // namespace engine
