#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/ResponseList.h"

#include <functional>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// Reports the frame's drag to its listeners: a finger moving on the touch screen, the mouse
// moving with its left button held, or a sideways push of the gamepad's left stick (or the arrow
// and A/D keys). Listeners hear only frames with movement, with the delta in pixels of a
// reference screen width, so that tuning does not depend on the window's size.
class DragGesture final : public Component {
public:
    // Authored callbacks that take the frame's drag delta (a steering operation, say).
    ResponseList<Vector2> onDrag;

    static void Declare(TypeBuilder<DragGesture>& type);

    using Listener = std::function<void(Vector2 delta)>;
    using ListenerId = int;

    ListenerId AddDragListener(Listener listener);
    void RemoveDragListener(ListenerId id);

    // Deltas are scaled as if the game area were this many pixels wide; 0 reports raw pixels.
    float ReferenceWidth() const { return _referenceWidth; }
    void SetReferenceWidth(float width) { _referenceWidth = width < 0.0f ? 0.0f : width; }
    // Full stick tilt drags this many game-area widths per second of game time.
    float StickSpeed() const { return _stickSpeed; }
    void SetStickSpeed(float widthsPerSecond) { _stickSpeed = widthsPerSecond; }

    bool IsDragging() const { return _dragging; }
    // This frame's delta (zero when nothing moved).
    Vector2 Delta() const { return _delta; }
    // Everything dragged since the current drag began.
    Vector2 TotalDrag() const { return _total; }

    void Update() override;

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };
    Vector2 PointerDelta(bool& active);
    void Notify();

    float _referenceWidth = 1080.0f;
    float _stickSpeed = 1.0f;
    std::vector<Entry> _listeners;
    std::vector<Entry> _added; // during Notify
    ListenerId _nextId = 1;
    bool _notifying = false;
    bool _dragging = false;
    int _finger = -1;
    bool _mouseDrag = false;
    Vector2 _delta;
    Vector2 _total;
};

} // namespace engine
