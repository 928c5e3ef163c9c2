#pragma once

namespace Game::Scripts::UI {

class GamePanel;

// What the GamePanel reports to the game (the menu manager takes it).
class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    virtual void GamePanelSettingsButtonTapped(GamePanel* gamePanel) = 0;
    virtual void GamePanelEditorButtonTapped(GamePanel* gamePanel) = 0;
};

} // namespace Game::Scripts::UI
