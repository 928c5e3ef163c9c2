/*
 * Keeps a number and its label in step. The buttons go through Step, which stores the new value,
 * limits it and then shows it, while SetValue stores and shows without limiting.
 */
#include "game/editor/EditorInputField.h"

#include "game/editor/EditorNumberText.h"

namespace Game::Scripts::UI::Components {

void EditorInputField::Declare(engine::TypeBuilder<EditorInputField>& type) {
    type.Field("title", &EditorInputField::title)
        .Field("value", &EditorInputField::value)
        .Field("changeRatio", &EditorInputField::changeRatio)
        .Field("titleTxtMesh", &EditorInputField::titleTxtMesh)
        .Field("valueTxtMesh", &EditorInputField::valueTxtMesh)
        .Field("minValue", &EditorInputField::minValue)
        .Field("maxValue", &EditorInputField::maxValue)
        .Operation("SetProperties", &EditorInputField::SetProperties)
        .Operation<float>("SetValue", &EditorInputField::SetValue)
        .Operation("OnIncreaseButtonTapped0", &EditorInputField::OnIncreaseButtonTapped0)
        .Operation("OnDecreaseButtonTapped0", &EditorInputField::OnDecreaseButtonTapped0)
        .Operation("Clamp", &EditorInputField::Clamp);
}

void EditorInputField::SetProperties() {
    if (engine::ui::Label* caption = titleTxtMesh.Get()) {
        caption->SetText(title);
    }
    ShowValue();
}

// A value outside the limits stays until the next button tap: with a maximum of 1 and a step of 1,
// 5 is shown as 5, and a decrease makes it 4, which is then limited to 1.
void EditorInputField::SetValue(float newValue) {
    value = newValue;
    ShowValue();
}

void EditorInputField::OnIncreaseButtonTapped0() {
    Step(value + changeRatio);
}

void EditorInputField::OnDecreaseButtonTapped0() {
    Step(value - changeRatio);
}

void EditorInputField::Clamp() {
    if (value < minValue) {
        value = minValue;
    } else if (value > maxValue) {
        value = maxValue;
    }
}

// Limiting comes before showing, so the label never displays the raw candidate.
void EditorInputField::Step(float candidate) {
    value = candidate;
    Clamp();
    ShowValue();
}

// The label is optional; without it the value still changes.
void EditorInputField::ShowValue() const {
    if (engine::ui::Label* shown = valueTxtMesh.Get()) {
        shown->SetText(EditorNumberText::Format(value));
    }
}

} // namespace Game::Scripts::UI::Components
