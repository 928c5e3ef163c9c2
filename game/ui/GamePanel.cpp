/*
 * Backs the in-game HUD by passing its button taps to a listener, showing the level text and
 * placing the point that money pickups fly to. A listener or widget that is not set is skipped.
 * GetCurrencyPoint has the longest path: it makes sure a marker exists, moves it through the
 * camera to where the wanted icon appears, parents it to the level's follower and returns its
 * local position.
 */
#include "game/ui/GamePanel.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/managers/FeedbackManager.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/ui/CollectibleFillArea.h"
#include "game/ui/UiFeedback.h"

namespace Game::Scripts::UI {

namespace {
constexpr float CurrencyPointDepth = 10.0f;
}

void GamePanel::Declare(engine::TypeBuilder<GamePanel>& type) {
    DeclarePanel(type);
    type.Field("settingsButton", &GamePanel::settingsButton)
        .Field("levelIndexText", &GamePanel::levelIndexText)
        .Field("editorButton", &GamePanel::editorButton)
        .Field("dollarPoint", &GamePanel::dollarPoint)
        .Field("diamondPoint", &GamePanel::diamondPoint)
        .Field("collectibleFillArea", &GamePanel::collectibleFillArea)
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

// Takes the parents into account, so a button switched on inside a hidden panel counts as not
// shown.
bool GamePanel::SettingsButtonShown() const {
    const engine::ui::Button* button = settingsButton.Get();
    return button != nullptr && button->GetGameObject().ActiveInHierarchy();
}

void GamePanel::SetTargetPoint() {
    if (!_targetPoint) {
        _targetPoint = &engine::GameObject::Create("collectible_item")->GetTransform();
    }
}

// Both currencies share the one marker, so a call for diamonds moves it away from the dollar spot;
// the position is returned by value and is not affected by later calls.
engine::Vector3 GamePanel::GetCurrencyPoint(PlimsettGame::Managers::CurrencyType type) {
    SetTargetPoint();
    const engine::Transform* icon =
        (type == PlimsettGame::Managers::CurrencyType::Diamond ? diamondPoint : dollarPoint).Get();
    // Looked up again when Start has not run yet or the camera it found is gone.
    if (!_camera) {
        _camera = engine::Camera::Main();
    }
    const engine::Camera* camera = _camera.Get();
    engine::Transform* target = _targetPoint.Get();
    if (icon == nullptr || camera == nullptr || target == nullptr) {
        return {};
    }
    // The UI is a screen overlay: an element's world x and y are its screen pixels.
    const engine::Vector3 screen = icon->Position();
    target->SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, CurrencyPointDepth}));
    const LevelManagement::Level* level = LevelManagement::LevelManager::Instance()->CurrentLevel();
    // The marker needs its parent before the local position is read, since that value is meant
    // relative to the follower.
    if (Play::PlayerFollower* follower = level != nullptr ? level->PlayerFollower() : nullptr) {
        target->SetParent(&follower->GetTransform(), true);
    }
    return target->LocalPosition();
}

void GamePanel::UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex) {
    // The cast keeps the compiler from warning about the unused index.
    static_cast<void>(displayingLevelIndex);
    if (engine::ui::Label* label = levelIndexText.Get()) {
        label->SetText(displayingLevelText);
    }
}

} // namespace Game::Scripts::UI
