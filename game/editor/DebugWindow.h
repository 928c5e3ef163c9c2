#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/LogConsoleWindow.h"

namespace Game::Scripts::UI::Editors {

// Placed on an editor view: showing the view opens the in-game log console.
class DebugWindow final : public engine::Component {
public:
    // The console window made at start-up is not authored, so an empty reference means the
    // services' console, which that window shows.
    engine::Ref<engine::ui::LogConsoleWindow> debugManager;

    void OnEnable() override;

    static void Declare(engine::TypeBuilder<DebugWindow>& type);
};

} // namespace Game::Scripts::UI::Editors
