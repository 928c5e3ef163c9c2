/*
 * Gives feedback for a try-again tap, passes it to the listener if there is one, and writes the
 * level caption into its label.
 */
#include "game/ui/LevelFailedPanel.h"

#include "engine/ui/Label.h"

#include "game/ui/UiFeedback.h"

namespace Game::Scripts::UI {

void LevelFailedPanel::Declare(engine::TypeBuilder<LevelFailedPanel>& type) {
    DeclarePanel(type);
    type.Field("levelText", &LevelFailedPanel::levelText)
        .Operation("TryAgainButtonTapped", &LevelFailedPanel::TryAgainButtonTapped);
}

void LevelFailedPanel::TryAgainButtonTapped() {
    // Feedback comes first, so the tap is answered even with no listener set.
    UiFeedback::Tap();
    if (ILevelFailedPanel* target = listener.Get()) {
        target->LevelFailedPanelTryAgainButtonTapped(this);
    }
}

void LevelFailedPanel::UpdateLevelText(const std::string& _levelText) {
    if (engine::ui::Label* label = levelText.Get()) {
        label->SetText(_levelText);
    }
}

} // namespace Game::Scripts::UI
