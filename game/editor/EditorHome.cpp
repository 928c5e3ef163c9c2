/*
 * Switches between the editor's views. `activeView` holds the choice and UpdatePage applies it, so
 * code that changes the field must call UpdatePage afterwards. Enabling the page pauses the game
 * and disabling it resumes it.
 */
#include "game/editor/EditorHome.h"

#include "engine/core/Log.h"
#include "framework/managers/GameManager.h"

#include <string>

namespace Game::Scripts::UI::Editors {

void EditorHome::Declare(engine::TypeBuilder<EditorHome>& type) {
    type.Field("views", &EditorHome::views)
        .Field("activeView", &EditorHome::activeView)
        .Operation<int>("OnPageChange", &EditorHome::OnPageChange)
        .Operation("UpdatePage", &EditorHome::UpdatePage);
}

void EditorHome::OnEnable() {
    // Every opening starts on the first view.
    activeView = views.empty() ? engine::Ref<engine::GameObject>() : views.front().view;
    PlimsettGame::Managers::GameManager::Instance()->PauseGame();
    UpdatePage();
}

void EditorHome::OnDisable() {
    // A page torn down with its scene leaves the clock to whoever comes next.
    if (!GetGameObject().IsBeingDestroyed()) {
        PlimsettGame::Managers::GameManager::Instance()->ResumeGame();
    }
}

void EditorHome::OnPageChange(int index) {
    // A bad index keeps the current view on screen.
    if (index < 0 || static_cast<size_t>(index) >= views.size()) {
        engine::Log::Warning(TypeName(), "No editor view at index " + std::to_string(index));
        return;
    }
    activeView = views[static_cast<size_t>(index)].view;
    UpdatePage();
}

// Hides every view before showing the chosen one. The order matters, because the chosen view is
// normally in the list and the loop would hide it again.
void EditorHome::UpdatePage() {
    for (const Page& page : views) {
        if (engine::GameObject* view = page.view.Get()) {
            view->SetActive(false);
        }
    }
    if (engine::GameObject* shown = activeView.Get()) {
        shown->SetActive(true);
    }
}

} // namespace Game::Scripts::UI::Editors
