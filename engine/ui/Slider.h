#pragma once

#include "engine/core/Vector2.h"
#include "engine/data/ResponseList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between two limits, set by pressing and dragging along the slider. Its fill rectangle
// stretches from the start to the value and its handle sits at the value. Every change of the
// value runs the change list, except SetValueWithoutNotify.
class Slider final : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    ResponseList<float> onValueChanged;
    UiEvent<float> ValueChanged;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Slider>& type);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Limits in either order; the value is kept inside them (a change it makes is announced).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Kept within the limits and rounded for whole numbers; runs the change list when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the way from the minimum to the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEnable() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPoint);
    void RefreshVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

} // namespace engine::ui
