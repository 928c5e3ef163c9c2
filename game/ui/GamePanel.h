#pragma once

#include "engine/core/Vector3.h"
#include "framework/managers/CurrencyType.h"
#include "game/ui/IGamePanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class Transform;
namespace ui {
class Button;
class Label;
} // namespace ui
} // namespace engine

namespace Game::Scripts::UI {

class CollectibleFillArea;

// The in-game HUD: the level number, the settings button, the hidden editor button, the two
// currency counters and the collectible fill bar.
class GamePanel final : public Panel {
public:
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Label> levelIndexText;
    engine::Ref<engine::GameObject> editorButton;
    engine::Ref<engine::Transform> dollarPoint;
    engine::Ref<engine::Transform> diamondPoint;
    engine::Ref<CollectibleFillArea> collectibleFillArea;
    PanelListener<IGamePanel> listener;

    void Start() override;

    void SettingsButtonTapped();
    void EditorButtonTapped();
    void DisplaySettingsButton(bool display);
    bool SettingsButtonShown() const;
    void UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex);
    // Makes the target of money pickups ("collectible_item") when there is none.
    void SetTargetPoint();
    // Where a pickup of that currency flies: its counter's icon carried 10 units in front of the
    // camera, in the local space of the current level's player follower.
    engine::Vector3 GetCurrencyPoint(PlimsettGame::Managers::CurrencyType type);

    static void Declare(engine::TypeBuilder<GamePanel>& type);

private:
    engine::Ref<engine::Transform> _targetPoint;
    engine::Ref<engine::Camera> _camera;
};

} // namespace Game::Scripts::UI
