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
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    std::vector<GameObject*> _roots;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Runs when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class Runtime;
    float _progress = 0.0f;
    bool _done = false;
    std::vector<std::function<void()>> _completed;
};

// Scenes are built by named builders (the content loader registers one per scene file).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // Loads at the end of the current frame (at once outside a frame). Single replaces every
    // loaded scene; objects kept with DontDestroyOnLoad stay.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over several frames, reporting progress, then completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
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
