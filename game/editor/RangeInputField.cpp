/*
 * Keeps a slider, a text entry and a stored value in step. Slider moves, typed text and reset go
 * through SetFields, which updates both controls with setters that raise no change event, and then
 * through Report, so one player action gives one report. The public fields hold the authored
 * values; OnMyValidate compares them with the underscored copies to find what to push.
 */
#include "game/editor/RangeInputField.h"

#include "game/editor/EditorNumberText.h"

#include <cmath>
#include <optional>

namespace Game::Scripts::UI::Components {

namespace {
// Differences up to this size count as no change. Floats just above 1 are about 0.00000012 apart,
// so there even the smallest step is noticed.
constexpr float Tolerance = 0.0000001f;
}

void RangeInputField::Declare(engine::TypeBuilder<RangeInputField>& type) {
    type.Field("titleText", &RangeInputField::titleText)
        .Field("slider", &RangeInputField::slider)
        .Field("inputField", &RangeInputField::inputField)
        .Field("resetButton", &RangeInputField::resetButton)
        .Field("title", &RangeInputField::title)
        .Field("initialValue", &RangeInputField::initialValue)
        .Field("sliderMinValue", &RangeInputField::sliderMinValue)
        .Field("sliderMaxValue", &RangeInputField::sliderMaxValue)
        .Field("onRangeInputFieldChanged", &RangeInputField::onRangeInputFieldChanged)
        .Operation<float>("SetFields", &RangeInputField::SetFields)
        .Operation<float>("OnSliderChanged", &RangeInputField::OnSliderChanged)
        .Operation<const std::string&>("OnInputFieldChanged", &RangeInputField::OnInputFieldChanged)
        .Operation("OnResetButtonClick", &RangeInputField::OnResetButtonClick)
        .Operation("OnMyValidate", &RangeInputField::OnMyValidate);
}

void RangeInputField::Start() {
    _title = title;
    _initialValue = initialValue;
    _sliderMinValue = sliderMinValue;
    _sliderMaxValue = sliderMaxValue;
    if (engine::ui::Label* caption = titleText.Get()) {
        caption->SetText(_title);
    }
    // Limits go in before SetFields, so the first value meets the authored range rather than the
    // slider's earlier one.
    if (engine::ui::Slider* control = slider.Get()) {
        control->SetMinValue(_sliderMinValue);
        control->SetMaxValue(_sliderMaxValue);
    }
    SetFields(initialValue);
}

void RangeInputField::SetFields(float newValue) {
    // Follows the shown value; the public initialValue stays as authored and is what a reset
    // returns to.
    _initialValue = newValue;
    _value = newValue;
    if (engine::ui::Slider* control = slider.Get()) {
        control->SetValueWithoutNotify(newValue);
    }
    if (engine::ui::InputField* entry = inputField.Get()) {
        entry->SetTextWithoutNotify(EditorNumberText::Format(newValue));
    }
}

void RangeInputField::OnSliderChanged(float value) {
    SetFields(value);
    Report();
}

void RangeInputField::OnInputFieldChanged(const std::string& value) {
    // The typed value is not limited to the slider's range.
    const std::optional<float> parsed = EditorNumberText::Parse(value);
    // Text such as "abc" leaves the value and both controls alone and sends no report. Accepted
    // text is rewritten in the shortest form, so "0.50" becomes "0.5".
    if (!parsed) {
        return;
    }
    SetFields(*parsed);
    Report();
}

void RangeInputField::OnResetButtonClick() {
    SetFields(initialValue);
    Report();
}

void RangeInputField::OnMyValidate() {
    if (_title != title) {
        _title = title;
        if (engine::ui::Label* caption = titleText.Get()) {
            caption->SetText(_title);
        }
    }
    if (std::fabs(_initialValue - initialValue) > Tolerance) {
        SetFields(initialValue);
    }
    if (std::fabs(_sliderMinValue - sliderMinValue) > Tolerance) {
        _sliderMinValue = sliderMinValue;
        if (engine::ui::Slider* control = slider.Get()) {
            control->SetMinValue(_sliderMinValue);
        }
    }
    if (std::fabs(_sliderMaxValue - sliderMaxValue) > Tolerance) {
        _sliderMaxValue = sliderMaxValue;
        if (engine::ui::Slider* control = slider.Get()) {
            control->SetMaxValue(_sliderMaxValue);
        }
    }
}

void RangeInputField::Report() {
    // Listeners receive the field itself and can read Value() from it, so SetFields has to run
    // first.
    onRangeInputFieldChanged.Invoke(engine::Ref<RangeInputField>(this));
}

} // namespace Game::Scripts::UI::Components
