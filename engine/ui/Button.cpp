/*
 * Sends pointer clicks and direct calls through Press, which does nothing unless the button is
 * interactable, and otherwise invokes onClick before Clicked.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiFieldDeclarations.h"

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

void Button::Declare(TypeBuilder<Button>& type) {
    DeclareSelectableFields(type);
    type.Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

} // namespace engine::ui
