#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/events/GameEvent.h"

namespace PlimsettGame::Managers {

// Watches for the first touch of a level that lands neither on UI nor on an ignored layer (or a
// Submit press that no focused control took), and raises the first-touch channel once per level.
class InputManager final : public Utilities::Singleton<InputManager> {
public:
    engine::Ref<EventBroadcastSystem::Events::GameEvent> onFirstTouch;
    int ignoreLayer = 0; // layer mask
    bool didFirstTouch = false;

    void Update() override;
    void OnLevelLoad() { didFirstTouch = false; }

    static void Declare(engine::TypeBuilder<InputManager>& type);

private:
    bool HitsIgnoredLayer(const engine::Vector2& screenPosition) const;
    void Accept();
    static bool SelectedElementIsUi();
    static bool TouchesUi(const engine::Vector2& screenPosition);
    static bool SubmitPressedUi();
};

} // namespace PlimsettGame::Managers
