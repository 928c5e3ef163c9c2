/*
 * Flips a boolean on click or submit and shows the mark to match. Both inputs go through SetIsOn,
 * which stores the value and updates the mark before it runs the listeners, so they see the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    // A listener that sets the same value again stops here instead of recursing.
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
    ValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnSubmit() {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnEnable() {
    // The isOn field is bound straight to _isOn, so a value written that way reaches the mark
    // here.
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(_isOn);
    }
}

void Toggle::Declare(TypeBuilder<Toggle>& type) {
    DeclareSelectableFields(type);
    type.Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::_isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

} // namespace engine::ui
