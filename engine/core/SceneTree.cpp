/*
 * The tree owns the loaded scenes and tracks two of them by handle: the active one and the one
 * kept across loads, with 0 for none. Each root object is listed in its scene and stores that
 * scene's handle, and OnRootAdded and OnRootRemoved change both sides together. Unloading a scene
 * destroys its roots through the life cycle before the scene itself is freed.
 */
#include "engine/core/SceneTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Scene& SceneTree::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->_name = std::move(name);
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    Scene& created = *scene;
    _scenes.push_back(std::move(scene));
    // The first scene becomes active by itself; later ones leave the active scene as it is.
    if (_activeScene == 0) {
        _activeScene = created._handle;
    }
    return created;
}

// Always yields a scene: the active one, else the oldest that is not the kept scene, else a new
// "Untitled". The choice is stored, so the next call finds it directly.
Scene& SceneTree::ActiveScene() {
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

Scene* SceneTree::SceneByHandle(int handle) {
    for (const auto& scene : _scenes) {
        if (scene->_handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneTree::UnloadScene(Scene& scene) {
    // Copied because the scene is freed by the erase, while the handle is still compared
    // afterwards.
    const int handle = scene._handle;
    // Destroying a root removes it from the list; copy the handles first.
    std::vector<GameObject*> roots = scene._roots;
    for (GameObject* root : roots) {
        _lifeCycle.DestroyNow(root);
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

void SceneTree::UnloadAll() {
    while (!_scenes.empty()) {
        UnloadScene(*_scenes.back());
    }
}

void SceneTree::UnloadAllButKept() {
    // UnloadScene erases from _scenes, so the scenes to go are gathered before any is unloaded.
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

void SceneTree::OnRootAdded(GameObject& object, int sceneHandle) {
    Scene* scene = SceneByHandle(sceneHandle);
    if (scene == nullptr) {
        // A handle that matches no loaded scene puts the object in the active scene, which may be
        // created for it.
        scene = &ActiveScene();
    }
    object._sceneHandle = scene->Handle();
    scene->_roots.push_back(&object);
}

void SceneTree::OnRootRemoved(GameObject& object) {
    if (Scene* scene = SceneByHandle(object._sceneHandle)) {
        auto& roots = scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    object._sceneHandle = 0;
}

// Moves the whole hierarchy by its root, even when a child is passed. The kept scene is created on
// first need.
void SceneTree::KeepAcrossLoads(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    if (root.IsBeingDestroyed()) {
        return;
    }
    if (_keptScene == 0) {
        // With no active scene, CreateScene would make the kept scene active; restoring the old
        // value, even 0, prevents that.
        const int previousActive = _activeScene;
        _keptScene = CreateScene("DontDestroyOnLoad").Handle();
        _activeScene = previousActive;
    }
    if (root._sceneHandle == _keptScene) {
        return;
    }
    // Removal comes first because it finds the old scene by the stored handle and then zeroes it;
    // adding sets the new one.
    OnRootRemoved(root);
    OnRootAdded(root, _keptScene);
}

} // namespace engine
