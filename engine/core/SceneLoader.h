#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LifeCycle;
class SceneTree;

// Builds scenes by name: the registered builders (and their preparers), the build's scene list,
// the load requests waiting for the end of a frame, and the listeners told of each loaded scene.
// Every object of a scene is in place before any of them runs its creation hooks.
class SceneLoader {
public:
    SceneLoader(SceneTree& tree, LifeCycle& lifeCycle) : _tree(tree), _lifeCycle(lifeCycle) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void RegisterBuilder(std::string name, SceneManager::Builder builder,
                         SceneManager::Preparer preparer = {});
    bool HasBuilder(std::string_view name) const;
    void SetBuildScenes(std::vector<std::string> scenes) { _buildScenes = std::move(scenes); }
    const std::vector<std::string>& BuildScenes() const { return _buildScenes; }

    int AddLoadedListener(SceneManager::LoadedListener listener);
    void RemoveLoadedListener(int id);

    // Loads at once when no frame is running and no frames are to pass; else at the end of the
    // frame `frames` frames on. An operation makes the load asynchronous (prepared step by step).
    void Request(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation, int frames,
                 bool inFrame);
    // Advances the waiting loads; run at the end of each frame.
    void ProcessRequests();
    void ClearRequests() { _requests.clear(); }

private:
    struct Builder {
        std::string name;
        SceneManager::Builder build;
        SceneManager::Preparer prepare;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft;
    };

    const Builder* FindBuilder(std::string_view name) const;
    void LoadNow(const std::string& name, LoadSceneMode mode);
    // One frame of an asynchronous load's preparation; true once the scene can be built.
    bool PrepareStep(PendingLoad& request);

    SceneTree& _tree;
    LifeCycle& _lifeCycle;
    std::vector<Builder> _builders;
    std::vector<std::string> _buildScenes;
    std::vector<PendingLoad> _requests;
    std::vector<std::pair<int, SceneManager::LoadedListener>> _loadedListeners;
    int _nextListenerId = 1;
};

} // namespace engine
