#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"

#include <string>

namespace Game::Scripts::UI::Components {

// A captioned number with decrease and increase buttons, kept between its limits by the buttons.
class EditorInputField final : public engine::Component {
public:
    std::string title;
    float value = 0.0f;
    float changeRatio = 1.0f;
    engine::Ref<engine::ui::Label> titleTxtMesh;
    engine::Ref<engine::ui::Label> valueTxtMesh;
    float minValue = 0.0f;
    float maxValue = 1.0f;

    void Start() override { SetProperties(); }

    void SetProperties();
    // Unclamped, as given.
    void SetValue(float newValue);
    float GetValue() const { return value; }
    void OnIncreaseButtonTapped0();
    void OnDecreaseButtonTapped0();
    // The limits, without refreshing the label.
    void Clamp();

    static void Declare(engine::TypeBuilder<EditorInputField>& type);

private:
    void Step(float candidate);
    void ShowValue() const;
};

} // namespace Game::Scripts::UI::Components
