#pragma once

namespace engine::ui {

struct PointerEventData;

// Interfaces a component implements to take pointer events on its UI element. The event system
// sends each event to the nearest object, from the one hit upwards, that has a component
// implementing it, and to every such component on that object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the object that took the press when the pointer lifts, wherever it is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Press and release on the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// A drag starts once a pressed pointer has moved past a small threshold; the press then no
// longer counts as a click unless the dragged object itself took the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) { static_cast<void>(eventData); }
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& eventData) { static_cast<void>(eventData); }
};

// Sent every frame to the selected object (input fields read the typed text here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

// Sent when the selection moves to, or away from, an object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// The "Submit" button (Return, Space, a gamepad's south button) while the object is selected:
// keyboards and gamepads press the focused control.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

// Mouse wheel over an element (scrolling lists).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(float delta) = 0;
};

} // namespace engine::ui
