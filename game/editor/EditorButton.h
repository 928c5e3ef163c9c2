#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/events/GameEvent.h"

namespace Game::Scripts::UI::Editors {

// The hidden button that opens the tuning editor: it announces a press held longer than
// `seconds` of game time, once per press.
class EditorButton final : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler {
public:
    float seconds = 1.0f;
    engine::Ref<PlimsettGame::EventBroadcastSystem::Events::GameEvent> onPressedOverSeconds;

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void Update() override;

    bool IsPressing() const { return _isPressing; }
    float CurrentTime() const { return _currentTime; }

    static void Declare(engine::TypeBuilder<EditorButton>& type);

private:
    bool _isPressing = false;
    float _currentTime = 0.0f;
};

} // namespace Game::Scripts::UI::Editors
