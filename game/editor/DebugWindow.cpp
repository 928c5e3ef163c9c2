/*
 * Opens a log console whenever the component is enabled: the referenced window's own console if
 * one is set, otherwise the one held by the services.
 */
#include "game/editor/DebugWindow.h"

#include "engine/services/LogConsole.h"
#include "engine/services/Services.h"

namespace Game::Scripts::UI::Editors {

void DebugWindow::Declare(engine::TypeBuilder<DebugWindow>& type) {
    type.Field("debugManager", &DebugWindow::debugManager);
}

void DebugWindow::OnEnable() {
    if (const engine::ui::LogConsoleWindow* window = debugManager.Get()) {
        window->Console().Show();
        return;
    }
    engine::Services::Console().Show();
}

} // namespace Game::Scripts::UI::Editors
