#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::UI {

// Writes the level number on the HUD when a level loads.
class UIController final : public engine::Component {
public:
    void OnLevelLoad();
    void UpdateLevelIndex(int displayingLevelIndex);

    static void Declare(engine::TypeBuilder<UIController>& type);
};

} // namespace Game::Scripts::UI
