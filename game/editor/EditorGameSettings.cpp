/*
 * Lists the level catalogue in a dropdown and starts the level picked from it. The dropdown's
 * positions double as catalogue indexes: filling writes the names in order, and loading takes the
 * selected position straight back into the catalogue. If the catalogue changes, FillLevelList has
 * to run again, because Start fills the list just once.
 */
#include "game/editor/EditorGameSettings.h"

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "game/editor/RangeInputField.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI::Editors {

using LevelManagement::LevelManager;
using LevelManagement::LevelSettings;

void EditorGameSettings::Declare(engine::TypeBuilder<EditorGameSettings>& type) {
    type.Field("levelsDropdown", &EditorGameSettings::levelsDropdown)
        .Field("storeProgress", &EditorGameSettings::storeProgress)
        .Operation("OnRangeInputFieldChanged", &EditorGameSettings::OnRangeInputFieldChanged)
        .Operation<bool>("OnToggleValueChanged", &EditorGameSettings::OnToggleValueChanged)
        .Operation("GetProperties", &EditorGameSettings::GetProperties)
        .Operation("SetProperties", &EditorGameSettings::SetProperties)
        .Operation("FillLevelList", &EditorGameSettings::FillLevelList)
        .Operation<int>("LoadListedLevel", &EditorGameSettings::LoadListedLevel)
        .Operation("LoadSelectedLevel", &EditorGameSettings::LoadSelectedLevel)
        .Operation("SelectNextLevel", &EditorGameSettings::SelectNextLevel)
        .Operation("SelectPreviousLevel", &EditorGameSettings::SelectPreviousLevel)
        .Operation<bool>("SetStoreProgress", &EditorGameSettings::SetStoreProgress);
}

void EditorGameSettings::Start() {
    FillLevelList();
}

void EditorGameSettings::OnRangeInputFieldChanged(
    engine::Ref<Components::RangeInputField> /*rangeInputField*/) {}

void EditorGameSettings::OnToggleValueChanged(bool /*value*/) {}

void EditorGameSettings::FillLevelList() {
    engine::ui::Dropdown* list = levelsDropdown.Get();
    const LevelSettings* settings = LevelSettings::Current();
    // Without a dropdown or level settings the existing options are left as they are.
    if (list == nullptr || settings == nullptr) {
        return;
    }
    std::vector<std::string> names;
    names.reserve(settings->allLevelTemplates.size());
    for (const LevelSettings::TemplateRef& level : settings->allLevelTemplates) {
        const engine::Template* found = level.Get();
        // A missing template still takes a row. Skipping it would shift the later names, and
        // picking one would load the wrong level.
        names.push_back(found != nullptr ? found->Name() : std::string("(missing)"));
    }
    // Clearing first keeps a second fill from appending the names again.
    list->ClearOptions();
    list->AddOptions(names);
}

// Checks the index against the current catalogue, not the dropdown, since callers may pass one
// directly. A bad index or an empty entry logs a warning and leaves the running level alone.
void EditorGameSettings::LoadListedLevel(int index) {
    const LevelSettings* settings = LevelSettings::Current();
    if (settings == nullptr || index < 0 ||
        static_cast<size_t>(index) >= settings->allLevelTemplates.size()) {
        engine::Log::Warning(TypeName(), "No listed level at " + std::to_string(index));
        return;
    }
    const engine::Template* level = settings->allLevelTemplates[static_cast<size_t>(index)].Get();
    if (level == nullptr) {
        engine::Log::Warning(TypeName(), "The listed level " + std::to_string(index) + " has no template");
        return;
    }
    LevelManager::Instance()->LoadLevelTemplate(*level, storeProgress);
}

void EditorGameSettings::LoadSelectedLevel() {
    if (const engine::ui::Dropdown* list = levelsDropdown.Get()) {
        LoadListedLevel(list->Value());
    }
}

// Moves the selection only; LoadSelectedLevel is what starts the level.
void EditorGameSettings::StepSelection(int step) {
    engine::ui::Dropdown* list = levelsDropdown.Get();
    const int count = list != nullptr ? static_cast<int>(list->Options().size()) : 0;
    if (count == 0) {
        return;
    }
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. With 5 levels, stepping back from 0 gives -1, then 4; stepping on from 4
    // gives 0.
    list->SetValue(((list->Value() + step) % count + count) % count);
}

} // namespace Game::Scripts::UI::Editors
