#pragma once

namespace Game::Scripts::UI {

class LevelFailedPanel;

// What the LevelFailedPanel reports to the game (the menu manager takes it).
class ILevelFailedPanel {
public:
    virtual ~ILevelFailedPanel() = default;
    virtual void LevelFailedPanelTryAgainButtonTapped(LevelFailedPanel* levelFailedPanel) = 0;
};

} // namespace Game::Scripts::UI
