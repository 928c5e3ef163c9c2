#include "game/GameStart.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/BuildSettings.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputTypes.h"
#include "engine/path/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTypes.h"
#include "game/GameContentCheck.h"
#include "game/GameTypes.h"

namespace Game {

namespace {
constexpr std::string_view Source = "Game.GameStart";
constexpr std::string_view BuildSettingsName = "BuildSettings";
} // namespace

void RegisterAllTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    engine::RegisterDataTypes(types);
    engine::RegisterCameraTypes(types);
    engine::RegisterPathTypes(types);
    engine::RegisterAnimationTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterInputTypes(types);
    engine::ui::RegisterUiTypes(types);
    engine::RegisterAudioTypes(types);
    RegisterGameTypes(types);
}

namespace {
void LogAll(const std::vector<engine::ContentError>& errors) {
    for (const auto& error : errors) {
        engine::Log::Error(Source, error.ToString());
    }
}

// A scene asked for by name (a showcase) starts at once, past the splash: all content is loaded
// and checked first, and broken content is refused as a whole.
bool StartInScene(engine::ResourceStore& store, const std::string& scene) {
    std::vector<engine::ContentError> errors = store.LoadAll();
    GameContentCheck::Check(store, errors);
    if (!errors.empty()) {
        LogAll(errors);
        engine::Log::Error(Source, "The game does not start on broken content (" +
                                       std::to_string(errors.size()) + " errors above)");
        return false;
    }
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Log::Error(Source, "The content has no scene named " + scene);
        return false;
    }
    engine::SceneManager::LoadScene(scene);
    return true;
}
} // namespace

bool StartGame(const std::string& contentDirectory, const std::string& scene) {
    RegisterAllTypes();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    if (!store.Open(contentDirectory)) {
        LogAll(store.Errors());
        engine::Log::Error(Source, "Cannot open the content directory '" + contentDirectory + "'");
        return false;
    }
    if (store.AssetCount() == 0 && store.SceneCount() == 0) {
        engine::Log::Error(Source, "The content directory '" + contentDirectory +
                                       "' holds no game content (no .json files below it)");
        return false;
    }
    // Pictures and sounds come from the same content, wherever it was opened from.
    engine::ui::SpriteLibrary::Get().SetDirectory(contentDirectory + "/sprites");
    engine::AudioSystem::Get().Clips().SetDirectory(contentDirectory + "/audio");
    if (!scene.empty()) {
        return StartInScene(store, scene);
    }
    // The splash loads the rest while it shows its progress; once all is loaded, what the game
    // needs of its content is checked too, and a miss stops the load with the reason.
    store.SetContentCheck(
        [](engine::ResourceStore& loaded, std::vector<engine::ContentError>& errors) {
            GameContentCheck::Check(loaded, errors);
        });
    // The build's scene list names the first scene, the splash.
    const engine::BuildSettings* build = store.Find<engine::BuildSettings>(BuildSettingsName);
    const std::string first = build != nullptr && !build->scenes.empty() ? build->scenes.front() : "Game";
    if (!engine::SceneManager::HasScene(first)) {
        engine::Log::Error(Source, "The content has no scene named " + first);
        return false;
    }
    const size_t errorsBefore = store.Errors().size();
    engine::SceneManager::LoadScene(first);
    if (store.Errors().size() != errorsBefore) {
        engine::Log::Error(Source,
                           "The game does not start: the scene " + first + " is broken (errors above)");
        return false;
    }
    return true;
}

} // namespace Game
