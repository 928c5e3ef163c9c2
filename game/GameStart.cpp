#include "game/GameStart.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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
}

void RegisterAllTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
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

bool StartGame(const std::string& contentDirectory, const std::string& scene) {
    RegisterAllTypes();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    if (!store.Open(contentDirectory)) {
        engine::Log::Error(Source, "Cannot open the content directory '" + contentDirectory + "'");
        return false;
    }
    if (store.AssetCount() == 0 && store.SceneCount() == 0) {
        engine::Log::Error(Source, "The content directory '" + contentDirectory +
                                       "' holds no game content (no .json files below it)");
        return false;
    }
    std::vector<engine::ContentError> errors = store.LoadAll();
    GameContentCheck::Check(store, errors);
    if (!errors.empty()) {
        for (const auto& error : errors) {
            engine::Log::Error(Source, error.ToString());
        }
        engine::Log::Error(Source, "The game does not start on broken content (" +
                                       std::to_string(errors.size()) + " errors above)");
        return false;
    }
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Log::Error(Source, "The content has no scene named " + scene);
        return false;
    }
    // Sounds come from the same content, wherever it was opened from.
    engine::AudioSystem::Get().Clips().SetDirectory(contentDirectory + "/audio");
    engine::ui::SpriteLibrary::Get().SetDirectory(contentDirectory + "/sprites");
    engine::SceneManager::LoadScene(scene);
    return true;
}

} // namespace Game
