#pragma once

#include "game/ui/ILevelSucceededPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Label;
} // namespace ui
} // namespace engine

namespace Game::Scripts::UI {

// Shown when the level succeeds: it fades in after a pause that lets the win play out, shows the
// prize picture when the prize was reached, and its next button goes on to the next level.
class LevelSucceededPanel final : public Panel {
public:
    static constexpr float FadeInDelay = 2.0f;
    static constexpr float FadeInDuration = 0.5f;

    PanelListener<ILevelSucceededPanel> listener;
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<engine::GameObject> unreachModel;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Display() override;
    void Hide() override;

    void NextButtonTapped();
    void ReachedUnreacheableModel();
    void UpdateLevelText(const std::string& _levelText);

    static void Declare(engine::TypeBuilder<LevelSucceededPanel>& type);
};

} // namespace Game::Scripts::UI
