#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One pointer's event: a touch (its finger id) or the mouse (MousePointerId). Positions are
// screen pixels, origin bottom-left.
struct PointerEventData {
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    Vector2 position;
    Vector2 delta;                // since the last event of this pointer
    Vector2 pressPosition;        // where it went down
    Ref<GameObject> pointerEnter; // the UI element under the pointer, if any
    Ref<GameObject> pointerPress; // the element that took the press, if any
    bool dragging = false;
};

} // namespace engine::ui
