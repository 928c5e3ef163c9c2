/*
 * Checks loaded content for what the game cannot run without: two settings assets, usable level
 * lists and the starting scene. Check runs each test in turn and appends what it finds to the
 * caller's list, so one pass reports several problems together. Only the level lists depend on an
 * earlier step, as they need the LevelSettings asset to be found with the right type.
 */
#include "game/GameContentCheck.h"

#include "engine/core/Scene.h"
#include "engine/data/ResourceStore.h"
#include "game/levels/LevelSettings.h"
#include "game/settings/GameSettings.h"

#include <string>

namespace Game {

namespace {

using Scripts::LevelManagement::LevelSettings;

// The asset the game looks up by this name, or null with an error naming where it belongs.
template <typename T>
T* Needed(engine::ResourceStore& store, const std::string& name, const std::string& folder,
          std::vector<engine::ContentError>& errors) {
    if (!store.Contains(name)) {
        errors.push_back({store.Directory() + "/" + folder + "/" + name + ".json", name, "",
                          "the game needs the asset \"" + name + "\" and the content has none"});
        return nullptr;
    }
    // Loaded already: a wrong type was reported by the load or is reported here.
    T* asset = dynamic_cast<T*>(store.Find(name));
    // The cast also gives null when Find does. The message uses the asset's name as its type name,
    // which fits because both callers ask for an asset named after its type.
    if (asset == nullptr) {
        errors.push_back({store.FileOf(name), name, "type", "the asset \"" + name + "\" is not a " + name});
    }
    return asset;
}

// Reports an empty list unless mayBeEmpty is set, and every unset entry by its index, so a gap in
// third place is reported as "allLevelTemplates[2]". Unset entries count as errors even in a list
// that may be empty.
void CheckLevelList(const LevelSettings& settings, const std::string& file, const char* field,
                    const std::vector<LevelSettings::TemplateRef>& levels, bool mayBeEmpty,
                    std::vector<engine::ContentError>& errors) {
    if (levels.empty() && !mayBeEmpty) {
        errors.push_back(
            {file, settings.Name(), field, "the list of levels is empty: there is nothing to play"});
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i]) {
            errors.push_back({file, settings.Name(), std::string(field) + "[" + std::to_string(i) + "]",
                              "names no level template"});
        }
    }
}

} // namespace

void GameContentCheck::Check(engine::ResourceStore& store, std::vector<engine::ContentError>& errors) {
    Needed<Settings::GameSettings>(store, "GameSettings", "settings", errors);
    // A null result has already been reported by Needed, so the lists are simply skipped.
    if (const LevelSettings* levels = Needed<LevelSettings>(store, "LevelSettings", "settings", errors)) {
        const std::string file = store.FileOf("LevelSettings");
        CheckLevelList(*levels, file, "allLevelTemplates", levels->allLevelTemplates, false, errors);
        CheckLevelList(*levels, file, "editorSortedLevelTemplates", levels->editorSortedLevelTemplates, false,
                       errors);
        // Without random levels the game draws from the whole catalogue.
        CheckLevelList(*levels, file, "editorRandomLevelTemplates", levels->editorRandomLevelTemplates, true,
                       errors);
    }
    // Tested whatever the settings checks found, so a missing scene is reported alongside their
    // errors.
    if (!engine::SceneManager::HasScene(GameSceneName)) {
        errors.push_back(
            {store.Directory() + "/scenes/" + GameSceneName + ".json", GameSceneName, "",
             std::string("the game starts in the scene \"") + GameSceneName + "\" and the content has none"});
    }
}

} // namespace Game
