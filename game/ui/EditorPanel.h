#pragma once

#include "game/ui/IEditorPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::UI::Editors {
class EditorGameSettings;
class EditorHome;
} // namespace Game::Scripts::UI::Editors

namespace Game::Scripts::UI {

// The hidden tuning editor's panel: a login page, a home page and the level picker.
class EditorPanel final : public Panel {
public:
    // The login page's object (its keypad component comes with the editor's access flow).
    engine::Ref<engine::GameObject> loginPage;
    engine::Ref<Editors::EditorHome> homePage;
    engine::Ref<Editors::EditorGameSettings> gameSettings;
    PanelListener<IEditorPanel> listener;

    void Start() override;
    void Hide() override;

    void LoadLevelButtonTapped();
    void CloseButtonTapped();
    void TogglePage();
    // Fills the level picker with the editor's level list (the catalogue's template names).
    void FillLevels(int levelCount);

    static void Declare(engine::TypeBuilder<EditorPanel>& type);
};

} // namespace Game::Scripts::UI
