/*
 * Connects the panels with the level's life and the player's taps. Start makes this object the
 * listener of the panels; level events then swap panels through HideAllPanels and Show, and the
 * taps come back through the listener methods at the end. A panel that is not set is skipped
 * wherever it would be shown or hidden. Next and try again share one flag, which is cleared when a
 * level loads.
 */
#include "game/ui/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/managers/GameManager.h"
#include "game/editor/EditorGameSettings.h"
#include "game/levels/LevelManager.h"

namespace PlimsettGame::Managers {

namespace {
constexpr std::string_view Source = "PlimsettGame.Managers.MenuManager";
}

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
namespace UI = Game::Scripts::UI;

void MenuManager::Declare(engine::TypeBuilder<MenuManager>& type) {
    Utilities::Singleton<MenuManager>::Declare(type);
    type.Field("gamePanel", &MenuManager::gamePanel)
        .Field("settingsPanel", &MenuManager::settingsPanel)
        .Field("levelFailedPanel", &MenuManager::levelFailedPanel)
        .Field("levelSucceededPanel", &MenuManager::levelSucceededPanel)
        .Field("tutorialPanel", &MenuManager::tutorialPanel)
        .Field("editorPanel", &MenuManager::editorPanel)
        .Operation("HideAllPanels", &MenuManager::HideAllPanels)
        .Operation("OnLevelLoad", &MenuManager::OnLevelLoad)
        .Operation("OnLevelStart", &MenuManager::OnLevelStart)
        .Operation("OnLevelSuccess", &MenuManager::OnLevelSuccess)
        .Operation("OnLevelFail", &MenuManager::OnLevelFail)
        .Operation("OnPlayerTakeDamage", &MenuManager::OnPlayerTakeDamage)
        .Operation("ToggleSettings", &MenuManager::ToggleSettings);
}

void MenuManager::Start() {
    // A missing panel is logged and the rest are still connected, so one empty field does not take
    // down the whole menu.
    const auto missing = [](const char* field) {
        engine::Log::Error(Source, std::string("The menu manager's ") + field + " is not set");
    };
    if (UI::GamePanel* panel = gamePanel.Get()) {
        panel->listener = this;
    } else {
        missing("gamePanel");
    }
    if (UI::SettingsPanel* panel = settingsPanel.Get()) {
        panel->listener = this;
    } else {
        missing("settingsPanel");
    }
    if (UI::LevelFailedPanel* panel = levelFailedPanel.Get()) {
        panel->listener = this;
    } else {
        missing("levelFailedPanel");
    }
    if (UI::LevelSucceededPanel* panel = levelSucceededPanel.Get()) {
        panel->listener = this;
    } else {
        missing("levelSucceededPanel");
    }
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) {
        panel->listener = this;
    } else {
        missing("tutorialPanel");
    }
    if (UI::EditorPanel* panel = editorPanel.Get()) {
        panel->listener = this;
    } else {
        missing("editorPanel");
    }
}

void MenuManager::Update() {
    if (engine::Input::GetButtonDown("Cancel")) {
        ToggleSettings();
    }
}

// Null is allowed here and in HidePanel and Shown, so callers can pass a panel getter's result
// unchecked.
void MenuManager::Show(UI::Panel* panel) {
    if (panel != nullptr) {
        panel->Display();
    }
}

void MenuManager::HidePanel(UI::Panel* panel) {
    if (panel != nullptr) {
        panel->Hide();
    }
}

bool MenuManager::Shown(const UI::Panel* panel) {
    return panel != nullptr && panel->IsShown();
}

// A null panel, or one in which no button is found, clears the selection, so Submit cannot press a
// button of the panel focused before.
void MenuManager::Focus(const UI::Panel* panel) {
    engine::ui::EventSystem& events = engine::ui::EventSystem::Get();
    engine::ui::Button* first =
        panel != nullptr ? panel->GetGameObject().GetComponentInChildren<engine::ui::Button>() : nullptr;
    events.SetSelectedGameObject(first != nullptr ? &first->GetGameObject() : nullptr);
}

void MenuManager::HideAllPanels() {
    HidePanel(GamePanel());
    HidePanel(SettingsPanel());
    HidePanel(LevelSucceededPanel());
    HidePanel(LevelFailedPanel());
    HidePanel(TutorialPanel());
    HidePanel(EditorPanel());
}

void MenuManager::OnLevelLoad() {
    // The requested level has arrived, so next and try again may ask for another one.
    _levelRequested = false;
    // A level that loads while the settings were up (the editor's picker) must not stay paused.
    if (Shown(SettingsPanel())) {
        // This has to come before HideAllPanels, after which the settings no longer count as
        // shown. Hiding them that way skips SettingsPanelCloseButtonTapped, which would otherwise
        // resume the game.
        GameManager::Instance()->ResumeGame();
    }
    HideAllPanels();
    Show(GamePanel());
    if (UI::GamePanel* panel = GamePanel()) {
        // Opening the settings hides this button, and a level that loads in that state would leave
        // it hidden.
        panel->DisplaySettingsButton(true);
    }
    Show(TutorialPanel());
    Focus(nullptr);
}

// The tutorial shown by OnLevelLoad stays up until the level really starts.
void MenuManager::OnLevelStart() {
    HidePanel(TutorialPanel());
}

void MenuManager::OnLevelSuccess() {
    // This takes the game panel away too, so ToggleSettings cannot open the settings over the
    // result.
    HideAllPanels();
    Show(LevelSucceededPanel());
    Focus(LevelSucceededPanel());
}

void MenuManager::OnLevelFail() {
    HideAllPanels();
    Show(LevelFailedPanel());
    Focus(LevelFailedPanel());
}

void MenuManager::ToggleSettings() {
    UI::SettingsPanel* settings = SettingsPanel();
    if (Shown(settings)) {
        // Goes the same way as a tap on the close button, so the closing animation plays first and
        // the game resumes only when that reports back.
        settings->CloseButtonTapped();
        return;
    }
    UI::GamePanel* hud = GamePanel();
    // The settings open only from a visible game panel whose settings button is showing, and not
    // while the editor panel is up. On the win and fail panels Cancel therefore does nothing.
    if (Shown(hud) && hud->SettingsButtonShown() && !Shown(EditorPanel())) {
        hud->SettingsButtonTapped();
    }
}

void MenuManager::GamePanelSettingsButtonTapped(UI::GamePanel* panel) {
    GameManager::Instance()->PauseGame();
    // With the button gone the settings cannot be opened a second time while they are up.
    panel->DisplaySettingsButton(false);
    HidePanel(TutorialPanel());
    Show(SettingsPanel());
    Focus(SettingsPanel());
}

// Reached when the settings panel has finished closing, not at the tap itself; the panel does not
// hide itself but relies on this call to do it.
void MenuManager::SettingsPanelCloseButtonTapped(UI::SettingsPanel* panel) {
    GameManager::Instance()->ResumeGame();
    HidePanel(panel);
    if (UI::GamePanel* hud = GamePanel()) {
        hud->DisplaySettingsButton(true);
    }
    const Level* level = LevelManager::Instance()->CurrentLevel();
    // Opening the settings hid the tutorial. It returns only if the level has not started yet; in
    // a level already under way it stays hidden.
    if (level != nullptr &&
        (level->state == Level::State::NotLoaded || level->state == Level::State::Loaded)) {
        Show(TutorialPanel());
    }
    Focus(nullptr);
}

// The editor panel opens on top: nothing else is hidden and the game is not paused here.
void MenuManager::GamePanelEditorButtonTapped(UI::GamePanel*) {
    Show(EditorPanel());
}

void MenuManager::EditorPanelCloseButtonTapped(UI::EditorPanel* panel) {
    HidePanel(panel);
}

void MenuManager::EditorPanelLoadLevelButtonTapped(UI::EditorPanel* panel, int levelIdx) {
    // The listed template itself, kept apart from the player's stored level unless asked.
    if (UI::Editors::EditorGameSettings* list = panel != nullptr ? panel->gameSettings.Get() : nullptr) {
        list->LoadListedLevel(levelIdx);
    }
}

void MenuManager::LevelFailedPanelTryAgainButtonTapped(UI::LevelFailedPanel*) {
    // The flag is shared with the next button, so of several taps on either button before the next
    // load only the first one counts.
    if (_levelRequested) {
        return;
    }
    _levelRequested = true;
    LevelManager::Instance()->RestartCurrentLevel();
}

void MenuManager::LevelSucceededPanelNextButtonTapped(UI::LevelSucceededPanel*) {
    if (_levelRequested) {
        return;
    }
    // Set before the call, so that an OnLevelLoad arriving from within it clears the flag last.
    _levelRequested = true;
    LevelManager::Instance()->LoadNextLevel();
}

} // namespace PlimsettGame::Managers
