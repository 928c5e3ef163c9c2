#pragma once

namespace Game::Scripts::UI {

class LevelSucceededPanel;

// What the LevelSucceededPanel reports to the game (the menu manager takes it).
class ILevelSucceededPanel {
public:
    virtual ~ILevelSucceededPanel() = default;
    virtual void LevelSucceededPanelNextButtonTapped(LevelSucceededPanel* levelSucceededPanel) = 0;
};

} // namespace Game::Scripts::UI
