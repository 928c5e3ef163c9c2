/*
 * Turns touch, mouse and stick input into one drag delta per frame and passes it to listeners.
 * Update asks PointerDelta for finger or mouse movement, adds the stick's share, scales the sum
 * and calls Notify if anything moved. Changes to the listener list made during Notify are held
 * back until its loop ends.
 */
#include "engine/input/DragGesture.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void DragGesture::Declare(TypeBuilder<DragGesture>& type) {
    type.Field("onDrag", &DragGesture::onDrag)
        .Field("referenceWidth", &DragGesture::_referenceWidth)
        .Field("stickSpeed", &DragGesture::_stickSpeed);
}

DragGesture::ListenerId DragGesture::AddDragListener(Listener listener) {
    const ListenerId id = _nextId++;
    // While listeners run, the list must not move under them.
    (_notifying ? _added : _listeners).push_back({id, std::move(listener)});
    return id;
}

void DragGesture::RemoveDragListener(ListenerId id) {
    _added.erase(std::remove_if(_added.begin(), _added.end(), [id](const Entry& e) { return e.id == id; }),
                 _added.end());
    for (Entry& entry : _listeners) {
        if (entry.id == id) {
            // Only marked while listeners run (the one running may be this one); dropped afterwards.
            entry.removed = true;
        }
    }
    if (!_notifying) {
        _listeners.erase(
            std::remove_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.removed; }),
            _listeners.end());
    }
}

// Touches take precedence over the mouse. Sets active only while the drag goes on; the caller must
// pass it in as false.
Vector2 DragGesture::PointerDelta(bool& active) {
    const std::vector<Touch>& touches = Input::Touches();
    if (!touches.empty()) {
        _mouseDrag = false;
        // Follow the finger that started the drag; a new drag starts with a finger that begins.
        const Touch* followed = nullptr;
        for (const Touch& touch : touches) {
            if (touch.fingerId == _finger) {
                followed = &touch;
            }
        }
        // Only a finger that begins now can take over, so one already resting on the screen does
        // not continue a lifted finger's drag.
        if (followed == nullptr) {
            for (const Touch& touch : touches) {
                if (touch.phase == TouchPhase::Began) {
                    followed = &touch;
                    break;
                }
            }
            if (followed == nullptr) {
                _finger = -1;
                return {};
            }
            _finger = followed->fingerId;
            _total = {};
        }
        const bool lifted = followed->phase == TouchPhase::Ended || followed->phase == TouchPhase::Canceled;
        active = !lifted;
        if (lifted) {
            _finger = -1;
        }
        return followed->phase == TouchPhase::Began ? Vector2{} : followed->deltaPosition;
    }
    _finger = -1;

    if (Input::GetMouseButtonDown(0)) {
        _mouseDrag = true;
        _total = {};
        active = true;
        return {};
    }
    // The release frame still reports its movement, though active is already false.
    if (_mouseDrag && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        active = Input::GetMouseButton(0);
        _mouseDrag = active;
        return Input::MouseDelta();
    }
    _mouseDrag = false;
    return {};
}

void DragGesture::Update() {
    bool pointerActive = false;
    Vector2 delta = PointerDelta(pointerActive);
    const float width = static_cast<float>(Screen::Width());
    const float axis = Input::GetAxis("Horizontal");
    const bool stickActive = axis != 0.0f;
    if (stickActive) {
        // Multiplied by the width here and divided by it below, so the window size cancels out
        // when a reference width is set.
        delta.x += axis * _stickSpeed * width * Time::DeltaTime();
    }
    // With a reference of 1080 and a 540 pixel window, 10 pixels become 20.
    if (_referenceWidth > 0.0f) {
        delta *= _referenceWidth / width;
    }
    const bool wasDragging = _dragging;
    _dragging = pointerActive || stickActive;
    // PointerDelta has already cleared the total for a pointer drag, so only a drag started by the
    // stick is left.
    if (_dragging && !wasDragging && !pointerActive) {
        _total = {};
    }
    // Stored before Notify, so listeners that ask for Delta or TotalDrag see this frame included.
    _delta = delta;
    _total += delta;
    if (delta.x != 0.0f || delta.y != 0.0f) {
        Notify();
    }
}

void DragGesture::Notify() {
    _notifying = true;
    for (const Entry& entry : _listeners) {
        if (!entry.removed) {
            entry.listener(_delta);
        }
    }
    _notifying = false;
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.removed; }),
        _listeners.end());
    // Listeners added while notifying hear from the next frame on.
    for (Entry& entry : _added) {
        _listeners.push_back(std::move(entry));
    }
    _added.clear();
    // Runs after the flag is cleared and the lists are merged, so a listener added from here joins
    // the main list directly.
    onDrag.Invoke(_delta);
}

} // namespace engine
