#pragma once

#include "game/ui/ILevelFailedPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

#include <string>

namespace engine::ui {
class Label;
}

namespace Game::Scripts::UI {

// Shown when the level fails: its button restarts the same level.
class LevelFailedPanel final : public Panel {
public:
    PanelListener<ILevelFailedPanel> listener;
    engine::Ref<engine::ui::Label> levelText;

    void TryAgainButtonTapped();
    void UpdateLevelText(const std::string& _levelText);

    static void Declare(engine::TypeBuilder<LevelFailedPanel>& type);
};

} // namespace Game::Scripts::UI
