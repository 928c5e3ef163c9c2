#include "game/ui/GamePanel.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/managers/FeedbackManager.h"
#include "game/ui/UiFeedback.h"

namespace Game::Scripts::UI {

void GamePanel::Declare(engine::TypeBuilder<GamePanel>& type) {
    DeclarePanel(type);
    type.Field("settingsButton", &GamePanel::settingsButton)
        .Field("levelIndexText", &GamePanel::levelIndexText)
        .Field("editorButton", &GamePanel::editorButton)
        .Field("dollarPoint", &GamePanel::dollarPoint)
        .Field("diamondPoint", &GamePanel::diamondPoint)
        .Operation("SettingsButtonTapped", &GamePanel::SettingsButtonTapped)
        .Operation("EditorButtonTapped", &GamePanel::EditorButtonTapped);
}

void GamePanel::Start() {
    Panel::Start();
    _camera = engine::Camera::Main();
}

void GamePanel::SettingsButtonTapped() {
    if (IGamePanel* target = listener.Get()) {
        target->GamePanelSettingsButtonTapped(this);
    }
    PlimsettGame::Managers::FeedbackManager::Instance()->PlaySound();
    UiFeedback::Tap();
}

void GamePanel::EditorButtonTapped() {
    if (IGamePanel* target = listener.Get()) {
        target->GamePanelEditorButtonTapped(this);
    }
}

void GamePanel::DisplaySettingsButton(bool display) {
    if (engine::ui::Button* button = settingsButton.Get()) {
        button->GetGameObject().SetActive(display);
    }
}

bool GamePanel::SettingsButtonShown() const {
    const engine::ui::Button* button = settingsButton.Get();
    return button != nullptr && button->GetGameObject().ActiveInHierarchy();
}

void GamePanel::UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex) {
    static_cast<void>(displayingLevelIndex);
    if (engine::ui::Label* label = levelIndexText.Get()) {
        label->SetText(displayingLevelText);
    }
}

} // namespace Game::Scripts::UI
