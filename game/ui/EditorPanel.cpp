#include "game/ui/EditorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "framework/managers/GameManager.h"
#include "game/editor/EditorGameSettings.h"
#include "game/editor/EditorHome.h"
#include "game/levels/LevelSettings.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI {

void EditorPanel::Declare(engine::TypeBuilder<EditorPanel>& type) {
    DeclarePanel(type);
    type.Field("loginPage", &EditorPanel::loginPage)
        .Field("homePage", &EditorPanel::homePage)
        .Field("gameSettings", &EditorPanel::gameSettings)
        .Operation("LoadLevelButtonTapped", &EditorPanel::LoadLevelButtonTapped)
        .Operation("CloseButtonTapped", &EditorPanel::CloseButtonTapped)
        .Operation("TogglePage", &EditorPanel::TogglePage);
}

void EditorPanel::Start() {
    Panel::Start();
    const LevelManagement::LevelSettings* settings = LevelManagement::LevelSettings::Current();
    FillLevels(settings != nullptr ? settings->totalLevelCount : 0);
}

void EditorPanel::FillLevels(int /*levelCount*/) {
    // The editor's own list: the catalogue's template names in the order the load button loads
    // them, so the picked entry is the very level that comes (the catalogue gives the count).
    if (Editors::EditorGameSettings* list = gameSettings.Get()) {
        list->FillLevelList();
    }
}

void EditorPanel::LoadLevelButtonTapped() {
    const Editors::EditorGameSettings* settings = gameSettings.Get();
    const engine::ui::Dropdown* picker = settings != nullptr ? settings->levelsDropdown.Get() : nullptr;
    if (IEditorPanel* target = listener.Get()) {
        target->EditorPanelLoadLevelButtonTapped(this, picker != nullptr ? picker->Value() : 0);
    }
}

void EditorPanel::CloseButtonTapped() {
    PlimsettGame::Managers::GameManager::Instance()->ResumeGame();
    if (IEditorPanel* target = listener.Get()) {
        target->EditorPanelCloseButtonTapped(this);
    }
}

void EditorPanel::Hide() {
    Panel::Hide();
    // Every opening asks for the code again, however the editor went away (its close button or
    // a level it loaded). Flipped while hidden, so the pages' pause and resume do not run.
    const Editors::EditorHome* home = homePage.Get();
    if (home != nullptr && home->GetGameObject().ActiveSelf()) {
        TogglePage();
    }
}

void EditorPanel::TogglePage() {
    engine::GameObject* login = loginPage.Get();
    Editors::EditorHome* homeView = homePage.Get();
    engine::GameObject* home = homeView != nullptr ? &homeView->GetGameObject() : nullptr;
    const bool loginShown = login != nullptr && login->ActiveSelf();
    if (login != nullptr) {
        login->SetActive(!loginShown);
    }
    if (home != nullptr) {
        home->SetActive(loginShown);
    }
}

} // namespace Game::Scripts::UI
