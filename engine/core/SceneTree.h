#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class LifeCycle;

// Which scenes are loaded, which one is active, and the root objects of each. Objects kept with
// DontDestroyOnLoad move to a scene of their own that single loads leave alone.
class SceneTree {
public:
    explicit SceneTree(LifeCycle& lifeCycle) : _lifeCycle(lifeCycle) {}
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Scene& CreateScene(std::string name);
    // Destroys the scene's objects now and forgets the scene.
    void UnloadScene(Scene& scene);
    void UnloadAll();
    // Every loaded scene but the one holding the objects kept across loads, newest last.
    void UnloadAllButKept();

    // The active scene; when none is, the first loaded one, or a new empty one.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { _activeScene = scene.Handle(); }
    // The active scene's handle as set, 0 when none is (ActiveScene would pick or make one).
    int ActiveHandle() const { return _activeScene; }
    Scene* SceneByHandle(int handle);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

    // A root object joins `sceneHandle` (the active scene when that is not loaded) or leaves its scene.
    void OnRootAdded(GameObject& object, int sceneHandle);
    void OnRootRemoved(GameObject& object);
    void KeepAcrossLoads(GameObject& object);

private:
    LifeCycle& _lifeCycle;
    std::vector<std::unique_ptr<Scene>> _scenes;
    int _nextSceneHandle = 1;
    int _activeScene = 0;
    int _keptScene = 0;
};

} // namespace engine
