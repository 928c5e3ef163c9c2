#pragma once

namespace Game::Scripts::UI {

class SettingsPanel;

// What the SettingsPanel reports to the game (the menu manager takes it).
class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;
    virtual void SettingsPanelCloseButtonTapped(SettingsPanel* settingsPanel) = 0;
};

} // namespace Game::Scripts::UI
