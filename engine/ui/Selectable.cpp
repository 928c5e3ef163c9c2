/*
 * Keeps the pressed state of a control and shows it, with the disabled state, as a tint on one
 * graphic. The pointer handlers and OnDisable change the state first and then call RefreshTint,
 * which reads it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Selectable::RefreshTint(bool groupsInteractable) {
    Graphic* target = targetGraphic.Get();
    if (target == nullptr) {
        target = GetGameObject().GetComponent<Graphic>();
        if (target == nullptr) {
            return;
        }
        // The graphic found is kept, so later calls skip the component lookup.
        targetGraphic = target;
    }
    if (!interactable || !groupsInteractable) {
        target->SetTint(disabledColor);
    } else {
        target->SetTint(_pressed ? pressedColor : normalColor);
    }
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    // A press on a locked control is not recorded as one.
    _pressed = IsInteractable();
    RefreshTint(true);
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    _pressed = false;
    RefreshTint(true);
}

void Selectable::Awake() {
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Selectable::OnDisable() {
    // A control switched off while held must not come back pressed.
    _pressed = false;
    RefreshTint(true);
}

} // namespace engine::ui
