#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <string>

namespace Game::Scripts::UI::Components {

// A captioned slider with a text entry and a reset button; every change by the player reports
// the field through its change list.
class RangeInputField final : public engine::Component {
public:
    engine::Ref<engine::ui::Label> titleText;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> resetButton;
    std::string title;
    float initialValue = 0.0f;
    float sliderMinValue = 0.0f;
    float sliderMaxValue = 1.0f;
    engine::ResponseList<engine::Ref<RangeInputField>> onRangeInputFieldChanged;

    float Value() const { return _value; }

    void Start() override;
    // Shows a value without reporting it.
    void SetFields(float newValue);
    void OnSliderChanged(float value);
    void OnInputFieldChanged(const std::string& value);
    void OnResetButtonClick();
    // Pushes authored values that changed since they were last shown to the controls.
    void OnMyValidate();

    static void Declare(engine::TypeBuilder<RangeInputField>& type);

private:
    void Report();

    std::string _title;
    float _initialValue = 0.0f;
    float _sliderMinValue = 0.0f;
    float _sliderMaxValue = 1.0f;
    float _value = 0.0f;
};

} // namespace Game::Scripts::UI::Components
