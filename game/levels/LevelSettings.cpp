/*
 * Keeps the level lists and lets a remote value reorder them by template name. InitFields indexes
 * the live templates by name and copies the authored lists into the working ones;
 * SortLevelsIfRemoteConfigExist then replaces a working list when the remote names resolve through
 * that index. InitFields must therefore run first, and running it again puts the authored order
 * back. LoadAllLevelTemplates refills the catalogue itself from a resource folder.
 */
#include "game/levels/LevelSettings.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/storage/Utf8.h"

namespace Game::Scripts::LevelManagement {

namespace {
constexpr std::string_view Source = "Game.Scripts.LevelManagement.LevelSettings";
}

void LevelSettings::Declare(engine::TypeBuilder<LevelSettings>& type) {
    type.Field("totalLevelCount", &LevelSettings::totalLevelCount)
        .Field("remoteLevelOrdersKey", &LevelSettings::remoteLevelOrdersKey)
        .Field("levelTemplatesFolder", &LevelSettings::levelTemplatesFolder)
        .Field("allLevelTemplates", &LevelSettings::allLevelTemplates)
        .Field("editorSortedLevelTemplates", &LevelSettings::editorSortedLevelTemplates)
        .Field("editorRandomLevelTemplates", &LevelSettings::editorRandomLevelTemplates)
        .Operation("SortLevelsIfRemoteConfigExist", &LevelSettings::SortLevelsIfRemoteConfigExist)
        .Operation("LoadAllLevelTemplates", &LevelSettings::LoadAllLevelTemplates);
}

void LevelSettings::InitFields() {
    _lookupTemplates.clear();
    for (const TemplateRef& level : allLevelTemplates) {
        if (const engine::Template* live = level.Get()) {
            // emplace keeps the first entry, so of two templates with the same name the later one
            // cannot be reached by name.
            _lookupTemplates.emplace(live->Name(), level);
        }
    }
    sortedLevelTemplates = editorSortedLevelTemplates;
    randomLevelTemplates = editorRandomLevelTemplates;
}

// Follows the order of the names and keeps repeats; a name without an indexed template is skipped,
// so the result can be shorter than the request.
std::vector<LevelSettings::TemplateRef> LevelSettings::LookUp(const std::vector<std::string>& names) const {
    std::vector<TemplateRef> found;
    for (const std::string& name : names) {
        const auto it = _lookupTemplates.find(name);
        if (it != _lookupTemplates.end()) {
            found.push_back(it->second);
        }
    }
    return found;
}

void LevelSettings::SortLevelsIfRemoteConfigExist() {
    const std::string value = engine::Services::RemoteConfig().GetString(remoteLevelOrdersKey);
    if (value.empty()) {
        return;
    }
    const std::optional<LevelOrders> orders = LevelOrders::FromJson(value);
    if (!orders) {
        // JSON null says "no order" on purpose; anything else unreadable is worth one line.
        const size_t begin = value.find_first_not_of(" \t\r\n");
        const size_t end = value.find_last_not_of(" \t\r\n");
        // Compares only the trimmed part: for "  null " begin is 2 and end is 5, so four
        // characters are compared. A value of nothing but whitespace has no begin and is passed
        // over silently.
        if (begin != std::string::npos && value.compare(begin, end + 1 - begin, "null") != 0) {
            engine::Log::Warning(Source, "The remote value \"" + remoteLevelOrdersKey +
                                             "\" is not a JSON object of level lists ('" +
                                             engine::Utf8::Printable(value) + "'); the authored order stays");
        }
        return;
    }
    // Kept as received, even if none of its names resolves below.
    _remoteLevelOrders = *orders;
    if (!_remoteLevelOrders.defaults.empty()) {
        std::vector<TemplateRef> sorted = LookUp(_remoteLevelOrders.defaults);
        // An order whose names are all unknown would leave no levels to play, so the current list
        // stays. The random pool is guarded the same way, independently of this one.
        if (!sorted.empty()) {
            sortedLevelTemplates = std::move(sorted);
        }
    }
    if (!_remoteLevelOrders.randoms.empty()) {
        std::vector<TemplateRef> randoms = LookUp(_remoteLevelOrders.randoms);
        if (!randoms.empty()) {
            randomLevelTemplates = std::move(randoms);
        }
    }
}

void LevelSettings::LoadAllLevelTemplates() {
    // The search takes only the last path segment: "Assets/Resources/Levels" becomes "Levels".
    const size_t slash = levelTemplatesFolder.rfind('/');
    const std::string folder =
        slash == std::string::npos ? levelTemplatesFolder : levelTemplatesFolder.substr(slash + 1);
    std::vector<engine::Template*> found;
    engine::ResourceStore::Get().FindAll<engine::Template>(folder, found);
    allLevelTemplates.clear();
    for (engine::Template* level : found) {
        allLevelTemplates.emplace_back(level);
    }
    // The name index is not rebuilt here; templates new to the catalogue can be ordered by name
    // only after InitFields has run again.
    _allLevelTemplates = allLevelTemplates;
    totalLevelCount = static_cast<int>(allLevelTemplates.size());
}

} // namespace Game::Scripts::LevelManagement
