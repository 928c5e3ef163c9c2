#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "game/ui/EditorPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelFailedPanel.h"
#include "game/ui/LevelSucceededPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TutorialPanel.h"

namespace PlimsettGame::Managers {

// Owns the screen's panels: shows and hides them as the level moves through its life, and turns
// their taps into game actions (pause, resume, next level, try again, load a picked level).
// Keyboards and gamepads work the panels too: Escape (or the gamepad's east button) opens and
// closes the settings, and each panel it shows focuses its first button, which Submit presses.
//
// It belongs to the framework's managers but knows the game's panels and level manager, so it
// is built with the game.
class MenuManager final : public Utilities::Singleton<MenuManager>,
                          public Game::Scripts::UI::IGamePanel,
                          public Game::Scripts::UI::ISettingsPanel,
                          public Game::Scripts::UI::ILevelFailedPanel,
                          public Game::Scripts::UI::ILevelSucceededPanel,
                          public Game::Scripts::UI::ITutorialPanel,
                          public Game::Scripts::UI::IEditorPanel {
public:
    engine::Ref<Game::Scripts::UI::GamePanel> gamePanel;
    engine::Ref<Game::Scripts::UI::SettingsPanel> settingsPanel;
    engine::Ref<Game::Scripts::UI::LevelFailedPanel> levelFailedPanel;
    engine::Ref<Game::Scripts::UI::LevelSucceededPanel> levelSucceededPanel;
    engine::Ref<Game::Scripts::UI::TutorialPanel> tutorialPanel;
    engine::Ref<Game::Scripts::UI::EditorPanel> editorPanel;

    Game::Scripts::UI::GamePanel* GamePanel() const { return gamePanel.Get(); }
    Game::Scripts::UI::SettingsPanel* SettingsPanel() const { return settingsPanel.Get(); }
    Game::Scripts::UI::LevelFailedPanel* LevelFailedPanel() const { return levelFailedPanel.Get(); }
    Game::Scripts::UI::LevelSucceededPanel* LevelSucceededPanel() const { return levelSucceededPanel.Get(); }
    Game::Scripts::UI::TutorialPanel* TutorialPanel() const { return tutorialPanel.Get(); }
    Game::Scripts::UI::EditorPanel* EditorPanel() const { return editorPanel.Get(); }

    void Start() override;
    void Update() override;

    void HideAllPanels();
    void OnLevelLoad();
    void OnLevelStart();
    void OnLevelSuccess();
    void OnLevelFail();
    void OnPlayerTakeDamage() {}

    // Opens the settings when they can open, or starts closing them when they are up.
    void ToggleSettings();

    void GamePanelSettingsButtonTapped(Game::Scripts::UI::GamePanel* panel) override;
    void GamePanelEditorButtonTapped(Game::Scripts::UI::GamePanel* panel) override;
    void SettingsPanelCloseButtonTapped(Game::Scripts::UI::SettingsPanel* panel) override;
    void LevelFailedPanelTryAgainButtonTapped(Game::Scripts::UI::LevelFailedPanel* panel) override;
    void LevelSucceededPanelNextButtonTapped(Game::Scripts::UI::LevelSucceededPanel* panel) override;
    void EditorPanelLoadLevelButtonTapped(Game::Scripts::UI::EditorPanel* panel, int levelIdx) override;
    void EditorPanelCloseButtonTapped(Game::Scripts::UI::EditorPanel* panel) override;

    static void Declare(engine::TypeBuilder<MenuManager>& type);

private:
    static void Show(Game::Scripts::UI::Panel* panel);
    static void HidePanel(Game::Scripts::UI::Panel* panel);
    static bool Shown(const Game::Scripts::UI::Panel* panel);
    // Gives keyboard focus to the panel's first button, or takes it away.
    static void Focus(const Game::Scripts::UI::Panel* panel);

    // Set by next or try again until the new level loads, so a second tap cannot skip a level.
    bool _levelRequested = false;
};

} // namespace PlimsettGame::Managers
