#pragma once

#include "game/ui/ITutorialPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

namespace Game::Scripts::UI {

// The hint before the first touch (the moving hand and "tap to start"); the menu manager shows it
// on every level load and hides it when the run starts.
class TutorialPanel final : public Panel {
public:
    PanelListener<ITutorialPanel> listener;

    static void Declare(engine::TypeBuilder<TutorialPanel>& type) { DeclarePanel(type); }
};

} // namespace Game::Scripts::UI
