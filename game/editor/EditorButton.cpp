/*
 * Times a hold: pointer down restarts the clock, Update adds frame time until it passes `seconds`
 * and raises the event, and pointer up cancels.
 */
#include "game/editor/EditorButton.h"

#include "engine/core/Time.h"

namespace Game::Scripts::UI::Editors {

void EditorButton::Declare(engine::TypeBuilder<EditorButton>& type) {
    type.Field("seconds", &EditorButton::seconds)
        .Field("onPressedOverSeconds", &EditorButton::onPressedOverSeconds);
}

void EditorButton::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
    _currentTime = 0.0f;
    _isPressing = true;
}

void EditorButton::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
    _isPressing = false;
}

void EditorButton::Update() {
    if (!_isPressing) {
        return;
    }
    // Scaled time: while the game is paused a hold never completes.
    _currentTime += engine::Time::DeltaTime();
    if (_currentTime > seconds) {
        // Cleared before raising, so a pointer still held down does not fire again on the next
        // frame.
        _isPressing = false;
        if (auto* channel = onPressedOverSeconds.Get()) {
            channel->Raise();
        }
    }
}

} // namespace Game::Scripts::UI::Editors
