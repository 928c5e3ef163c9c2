#pragma once

namespace Game::Scripts::UI {

class EditorPanel;

// What the EditorPanel reports to the game (the menu manager takes it).
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual void EditorPanelLoadLevelButtonTapped(EditorPanel* panel, int levelIdx) = 0;
    virtual void EditorPanelCloseButtonTapped(EditorPanel* panel) = 0;
};

} // namespace Game::Scripts::UI
