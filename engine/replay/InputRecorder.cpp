/*
 * Turns the live input state of each frame into script events. Capture stores the time step, then
 * reads mouse, touches and keys in that order, so events of one frame keep that order in the
 * script. Positions are scaled to a 1080 by 1920 space first, so a recording does not depend on
 * the screen size it was made at.
 */
#include "engine/replay/InputRecorder.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {

InputRecorder::InputRecorder() {
    _script.events.reserve(1024);
    _script.deltas.reserve(4096);
}

// On a 540 by 960 screen, pixel (270, 480) becomes (540, 960).
Vector2 InputRecorder::ToReference(Vector2 screen) {
    return {screen.x * 1080.0f / static_cast<float>(Screen::Width()),
            screen.y * 1920.0f / static_cast<float>(Screen::Height())};
}

void InputRecorder::Capture(uint64_t frame, float deltaTime) {
    _script.deltas.push_back(deltaTime);
    // The returned reference points into the vector and is good only until the next add.
    const auto add = [&](InputEvent::Kind kind, Vector2 point) -> InputEvent& {
        InputEvent event;
        event.frame = frame;
        event.kind = kind;
        event.point = point;
        _script.events.push_back(std::move(event));
        return _script.events.back();
    };
    const Vector3 mouse3 = Input::MousePosition();
    const Vector2 mouse = ToReference({mouse3.x, mouse3.y});
    if (Input::GetMouseButtonDown(0)) {
        add(InputEvent::Kind::Press, mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        add(InputEvent::Kind::Release, mouse);
    } else if (mouse != _lastMouse) {
        add(InputEvent::Kind::Move, mouse);
    }
    // Updated on presses and releases too, so the frame after a click adds no move unless the
    // mouse really moved.
    _lastMouse = mouse;
    for (const Touch& touch : Input::Touches()) {
        InputEvent::Kind kind;
        if (touch.phase == TouchPhase::Began) {
            kind = InputEvent::Kind::Press;
        } else if (touch.phase == TouchPhase::Moved) {
            kind = InputEvent::Kind::Move;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            kind = InputEvent::Kind::Release;
        } else {
            continue;
        }
        InputEvent& event = add(kind, ToReference(touch.position));
        event.pointer = InputEvent::Pointer::Touch;
        event.finger = touch.fingerId;
    }
    for (int key = static_cast<int>(KeyCode::Space); key < static_cast<int>(KeyCode::Count); ++key) {
        const KeyCode code = static_cast<KeyCode>(key);
        // Only changes are recorded: a key held for 50 frames gives one event down and one up.
        if (Input::GetKeyDown(code) || Input::GetKeyUp(code)) {
            InputEvent& event = add(InputEvent::Kind::Key, {});
            event.key = code;
            event.down = Input::GetKeyDown(code);
        }
    }
}

} // namespace engine
