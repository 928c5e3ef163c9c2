#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlimsettGame::Managers {

// Loads a scene by build index in the background and reports its progress to one callback until
// the scene is there. A load that cannot happen (an index the build lacks, content that fails to
// load) is logged and reported as done without a scene, so a waiting splash can say so.
class LoadAsyncManager final : public Utilities::Singleton<LoadAsyncManager> {
public:
    // Progress from 0 to 1, whether the load has ended, and the loaded scene (none on failure).
    using LoadAsyncEvent = std::function<void(float progress, bool isDone, const engine::Scene* loadedScene)>;

    void Start() override;
    void OnDestroy() override;

    void LoadSceneAsync(int sceneIndex, LoadAsyncEvent loadAsyncEvent);

    // The callbacks of the running load; a new load replaces them with its own.
    int AddOnLoadAsyncEvent(LoadAsyncEvent callback);
    void RemoveOnLoadAsyncEvent(int id);

    bool IsDone() const { return _isDone; }
    // Why the last load failed; empty while it runs or after it succeeded.
    const std::string& LoadError() const { return _error; }

    static void Declare(engine::TypeBuilder<LoadAsyncManager>& type);

private:
    engine::Routine Loading(int sceneIndex, LoadAsyncEvent loadAsyncEvent);
    void OnCompleted();
    void Report(float progress, bool isDone, const engine::Scene* scene);
    const engine::Scene* LoadedScene() const;

    bool _isDone = false;
    std::optional<int> _scene; // the handle of the scene last reported as loaded
    std::vector<std::pair<int, LoadAsyncEvent>> _onLoadAsyncEvent;
    std::shared_ptr<engine::AsyncOperation> _async;
    std::string _error;
    int _sceneIndex = -1;
    int _nextCallbackId = 1;
    int _sceneLoadedListener = 0;
};

} // namespace PlimsettGame::Managers
