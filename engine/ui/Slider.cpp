/*
 * Holds a number between two limits and keeps a fill and a handle in step with it. Setters and
 * pointer input end in Set, which limits the value, updates the visuals and then tells listeners
 * if it changed. Pointer positions become a fraction of the track, then a value; RefreshVisuals
 * goes the other way, from value to fraction to anchors. Limits may be given in either order, as
 * the smaller is taken as the low end wherever they are used.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
bool Horizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
} // namespace

void Slider::SetMinValue(float value) {
    if (std::isfinite(value)) {
        _minValue = value;
        // Setting the current value again applies the new limit: a value of 3 under a minimum of 5
        // becomes 5, and listeners hear of it. A limit that is not finite is ignored.
        Set(_value, true);
    }
}

void Slider::SetMaxValue(float value) {
    if (std::isfinite(value)) {
        _maxValue = value;
        Set(_value, true);
    }
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // Equal limits leave no span to divide by and give 0.
    return high > low ? (_value - low) / (high - low) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // Limits 10 and 30 with fraction 0.25 give 15.
    SetValue(low + (high - low) * std::clamp(fraction, 0.0f, 1.0f));
}

float Slider::Clamp(float value) const {
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // Infinities land here too, so even a positive one gives the low limit.
    if (!std::isfinite(value)) {
        return low;
    }
    float clamped = std::clamp(value, low, high);
    if (_wholeNumbers) {
        clamped = std::clamp(std::round(clamped), std::ceil(low), std::floor(high));
    }
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Compared after limiting, so dragging on past the end of the track does not notify again.
    const bool changed = clamped != _value;
    // Value and visuals are settled before listeners run, so a listener that reads the slider sees
    // the new state. If the first event's listener sets another value, the second event passes
    // that newer one.
    _value = clamped;
    RefreshVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(_value);
        ValueChanged.Invoke(_value);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The track is the handle's or the fill's parent; the slider's own rectangle without them.
    const RectTransform* track = nullptr;
    if (const RectTransform* handle = handleRect.Get()) {
        track = handle->ParentRectTransform();
    } else if (const RectTransform* fill = fillRect.Get()) {
        track = fill->ParentRectTransform();
    }
    if (track == nullptr) {
        track = GetGameObject().GetComponent<RectTransform>();
    }
    if (track == nullptr) {
        return;
    }
    const Rect rect = track->LocalRect();
    const Vector2 local = track->ScreenToLocal(screenPoint);
    // On a track from -100 to 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when the
    // direction is reversed. A track without length gives 0 before any reversal.
    float fraction = Horizontal(direction)
                         ? (rect.Width() > 0.0f ? (local.x - rect.min.x) / rect.Width() : 0.0f)
                         : (rect.Height() > 0.0f ? (local.y - rect.min.y) / rect.Height() : 0.0f);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    // The base records the press and sets the tint; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

// Limits the value without telling listeners, even when that changes it.
void Slider::OnEnable() {
    // Authored values may lie outside the authored limits.
    _value = Clamp(_value);
    RefreshVisuals();
}

// Only anchors are written, so the size and offset set on the fill and handle stay as they are. At
// 0.25 the fill spans 0 to 0.25 along the slider's axis, or 0.75 to 1 when reversed, and the full
// track across it.
void Slider::RefreshVisuals() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        if (axis == 0) {
            (reversed ? min.x : max.x) = reversed ? 1.0f - t : t;
        } else {
            (reversed ? min.y : max.y) = reversed ? 1.0f - t : t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        const float at = reversed ? 1.0f - t : t;
        if (axis == 0) {
            // Equal anchors pin the handle at one point along the track; across it the anchors
            // stay stretched.
            min.x = max.x = at;
        } else {
            min.y = max.y = at;
        }
        handle->SetAnchors(min, max);
    }
}

void Slider::Declare(TypeBuilder<Slider>& type) {
    DeclareSelectableFields(type);
    // The limits and value are declared as bare members, not through their setters, which is why
    // OnEnable has to limit the value itself.
    type.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

} // namespace engine::ui
