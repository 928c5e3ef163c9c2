/*
 * Puts the displayed level number on the game HUD: the load operation asks the level manager for
 * its index and feeds it to the same update that can be invoked with an index directly.
 */
#include "game/ui/UIController.h"

#include "game/levels/LevelManager.h"
#include "game/ui/MenuManager.h"

#include <string>

namespace Game::Scripts::UI {

void UIController::Declare(engine::TypeBuilder<UIController>& type) {
    type.Operation("OnLevelLoad", &UIController::OnLevelLoad)
        .Operation<int>("UpdateLevelIndex", &UIController::UpdateLevelIndex);
}

void UIController::OnLevelLoad() {
    UpdateLevelIndex(LevelManagement::LevelManager::Instance()->DisplayingLevelIdx());
}

void UIController::UpdateLevelIndex(int displayingLevelIndex) {
    // With no game panel the update is dropped, not kept for later.
    if (GamePanel* hud = PlimsettGame::Managers::MenuManager::Instance()->GamePanel()) {
        hud->UpdateLevelIndex("LEVEL " + std::to_string(displayingLevelIndex), displayingLevelIndex);
    }
}

} // namespace Game::Scripts::UI
