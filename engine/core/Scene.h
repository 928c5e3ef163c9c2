#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded set of root scene objects.
class Scene {
public:
    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootGameObjects() const { return _roots; }

private:
    friend class GameObject;
    friend class SceneTree;
    friend class Transform;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    std::vector<GameObject*> _roots;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load. A load that cannot finish (an unknown scene, content
// that fails to prepare) completes at once with Failed() and the reason in Error(), so nothing
// waits for it forever.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    // Runs when the load completes or fails (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneLoader;
    friend class SceneManager;
    void Complete(std::string error);

    float _progress = 0.0f;
    bool _done = false;
    std::string _error;
    std::vector<std::function<void()>> _completed;
};

// One step of getting a scene's content ready before it is built, run once a frame by an
// asynchronous load: how far it is (0 to 1), whether the scene can be built now, and why not
// when it never can.
struct ScenePreparation {
    float progress = 1.0f;
    bool ready = true;
    std::string error;
};

// Scenes are built by named builders (the content loader registers one per scene file).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    using Preparer = std::function<ScenePreparation()>;

    // A scene may bring a preparer: asynchronous loads run it once a frame, reporting its progress,
    // until it is ready, and only then build the scene. Plain loads build at once.
    static void RegisterScene(std::string name, Builder builder, Preparer preparer = {});
    static bool HasScene(std::string_view name);
    // Loads at the end of the current frame (at once outside a frame). Single replaces every
    // loaded scene; objects kept with DontDestroyOnLoad stay.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over several frames: the scene's preparation, one step a frame, reports the progress
    // (up to 0.9), then the scene is built at the end of a frame and the operation completes at 1.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // The same by build index (the position in the build's scene list).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    // The build's scene list: build index i names scenes[i]. Empty until the content sets it.
    static void SetBuildScenes(std::vector<std::string> scenes);
    static int BuildSceneCount();
    // The scene at a build index; empty for an index the build does not hold.
    static std::string BuildSceneName(int buildIndex);
    // An empty scene, loaded at once, added to the loaded scenes.
    static Scene& CreateScene(std::string name);
    static void UnloadScene(Scene& scene);

    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int SceneCount();
    static Scene& GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);

    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
};

} // namespace engine
