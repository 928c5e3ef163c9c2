#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
    Clicked.Invoke();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    Press();
}

} // namespace engine::ui
