/*
 * Turns the page's touch, mouse, wheel, key and gamepad activity into calls on Input, once per
 * frame. The browser calls the static handlers between frames; they queue small events holding
 * page coordinates and touch the game's state only to announce a newly seen touch screen or mouse.
 * Apply then replays the queue in order of arrival and polls the gamepad, which sends no button
 * events here. The host must call SetGeometry before Apply in each frame, because queued points
 * are converted with the geometry of the frame that consumes them. Restate drops everything held
 * when the host pauses.
 */
#include "engine/app/web/BrowserInput.h"

#include "engine/app/web/BrowserKeys.h"
#include "engine/app/web/BrowserPage.h"

#include <emscripten/html5.h>

#include <cstring>

namespace engine {

namespace {

// Reserved, not a limit: a busier frame makes the queue grow and still keeps its events.
constexpr size_t QueueCapacity = 256; // events between two frames, for no allocation in a frame

// The browser numbers buttons left 0, middle 1, right 2, while the game swaps the last two, so a
// browser 2 becomes 1. Other buttons, such as back and forward, give -1, which OnMouse drops.
int ToMouseButton(unsigned short button) {
    switch (button) {
    case 0:
        return 0; // left
    case 2:
        return 1; // right
    case 1:
        return 2; // middle
    default:
        return -1;
    }
}

// The standard gamepad layout's buttons.
constexpr std::array<std::pair<int, GamepadButton>, 6> PadButtons{{
    {0, GamepadButton::South},
    {1, GamepadButton::East},
    {2, GamepadButton::West},
    {3, GamepadButton::North},
    {9, GamepadButton::Start},
    {8, GamepadButton::Back},
}};

} // namespace

// Each handler is registered with a raw pointer to this object, so it must stay at one address
// until the destructor removes them. The device flags are read before Restate because Restate
// passes them on to Input.
BrowserInput::BrowserInput(const char* canvasSelector) : _canvas(canvasSelector) {
    _events.reserve(QueueCapacity);
    _touchScreen = BrowserPage::HasTouchScreen();
    _mousePresent = BrowserPage::HasFinePointer();
    Restate();
    emscripten_set_touchstart_callback(_canvas, this, EM_TRUE, &BrowserInput::OnTouch);
    emscripten_set_touchmove_callback(_canvas, this, EM_TRUE, &BrowserInput::OnTouch);
    emscripten_set_touchend_callback(_canvas, this, EM_TRUE, &BrowserInput::OnTouch);
    emscripten_set_touchcancel_callback(_canvas, this, EM_TRUE, &BrowserInput::OnTouch);
    // A press starts on the canvas; moving and letting go count anywhere, so a drag that leaves
    // the canvas still ends.
    emscripten_set_mousedown_callback(_canvas, this, EM_TRUE, &BrowserInput::OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::OnMouse);
    emscripten_set_wheel_callback(_canvas, this, EM_TRUE, &BrowserInput::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::OnKey);
}

// Passing a null callback removes a handler. Each target here must match the one used in the
// constructor, or the browser would go on calling into a destroyed object.
BrowserInput::~BrowserInput() {
    emscripten_set_touchstart_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// The offset is the canvas's top left corner in CSS pixels, the same units as the client
// coordinates that ToGame subtracts it from.
void BrowserInput::SetGeometry(const WindowGeometry& geometry, Vector2 canvasOffset) {
    _geometry = geometry;
    _offset = canvasOffset;
}

// The host calls this after Input::Reset when it pauses. Clearing the pad arrays makes the next
// poll see a still held button as a change and feed it again. The device flags are kept and
// repeated, since the handlers and PollGamepad announce them only when they change.
void BrowserInput::Restate() {
    _events.clear();
    _slots.Clear();
    _mouseTouching = false;
    _padButtons.fill(false);
    _padAxes.fill(0.0f);
    Input::SetTouchSupported(_touchScreen);
    Input::SetMousePresent(_mousePresent);
    Input::SetGamepadConnected(_gamepadConnected);
}

void BrowserInput::Push(const Event& event) {
    _events.push_back(event);
}

// Client coordinates count from the page's viewport, so the canvas offset comes off first: a click
// at (110, 60) with the canvas at (10, 20) reaches the geometry as (100, 40).
Vector2 BrowserInput::ToGame(Vector2 client) const {
    return _geometry.ToGame({client.x - _offset.x, client.y - _offset.y});
}

int BrowserInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<BrowserInput*>(self);
    // A touch proves there is a touch screen even if the page did not report one at the start.
    if (!input._touchScreen) {
        input._touchScreen = true;
        Input::SetTouchSupported(true);
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that did not change; queuing those would repeat a press or
        // a release for a finger that is merely resting.
        if (point.isChanged == EM_FALSE) {
            continue;
        }
        Event queued;
        queued.point = {static_cast<float>(point.clientX), static_cast<float>(point.clientY)};
        // The browser's identifier is only a key; the game sees the slot number, which is acquired
        // on start, looked up on move and given back on end or cancel.
        const int64_t identifier = point.identifier;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            queued.kind = Kind::TouchBegan;
            queued.id = input._slots.Acquire(identifier);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            queued.kind = Kind::TouchMoved;
            queued.id = input._slots.Find(identifier);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            queued.kind = Kind::TouchEnded;
            queued.id = input._slots.Release(identifier);
            break;
        default:
            queued.kind = Kind::TouchCanceled;
            queued.id = input._slots.Release(identifier);
            break;
        }
        // A negative id means the touch has no slot, so it is dropped here and never reaches
        // Input.
        if (queued.id >= 0) {
            input.Push(queued);
        }
    }
    // Taken from the browser: no scrolling or zooming the page, and no mouse events made up
    // from the fingers.
    return EM_TRUE;
}

// Plays one finger with the left button: a press takes a slot, moves follow while it is held, and
// the release frees it. Moves without a press and a second press while held fall through to the
// return.
void BrowserInput::MouseAsTouch(int type, Vector2 point) {
    Event queued;
    queued.point = point;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !_mouseTouching) {
        queued.kind = Kind::TouchBegan;
        queued.id = _slots.Acquire(TouchSlots::Mouse);
        // Stays false when no slot was free, so the moves and the release of that press are
        // ignored too.
        _mouseTouching = queued.id >= 0;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && _mouseTouching) {
        queued.kind = Kind::TouchMoved;
        queued.id = _slots.Find(TouchSlots::Mouse);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && _mouseTouching) {
        queued.kind = Kind::TouchEnded;
        queued.id = _slots.Release(TouchSlots::Mouse);
        _mouseTouching = false;
    } else {
        return;
    }
    if (queued.id >= 0) {
        Push(queued);
    }
}

int BrowserInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<BrowserInput*>(self);
    if (!input._mousePresent) {
        input._mousePresent = true;
        Input::SetMousePresent(true);
    }
    const Vector2 point{static_cast<float>(event->clientX), static_cast<float>(event->clientY)};
    Event queued;
    queued.point = point;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        queued.kind = Kind::MouseMove;
        input.Push(queued);
    } else {
        queued.kind = Kind::MouseButton;
        queued.id = ToMouseButton(event->button);
        queued.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        if (queued.id >= 0) {
            input.Push(queued);
        }
    }
    // The left button doubles as a finger where the game reads fingers only.
    if (input._touchScreen && (type == EMSCRIPTEN_EVENT_MOUSEMOVE || event->button == 0)) {
        // Queued after the mouse event, so one left press gives a MouseButton and then a
        // TouchBegan. Moves pass through as well, and MouseAsTouch drops them unless the button is
        // held.
        input.MouseAsTouch(type, point);
    }
    // Presses on the canvas stay the game's (no text selection); the window's moves stay shared.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

int BrowserInput::OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* self) {
    auto& input = *static_cast<BrowserInput*>(self);
    Event queued;
    queued.kind = Kind::Scroll;
    // Browsers scroll down with positive y; the game's scroll up is positive, in notches.
    const float notch =
        event->deltaMode == DOM_DELTA_PIXEL ? 100.0f : (event->deltaMode == DOM_DELTA_LINE ? 3.0f : 1.0f);
    // A pixel delta of 100 down becomes -1, and so do 3 lines or 1 page. The point holds a scroll
    // amount, not a position, which is why Apply passes it on without ToGame.
    queued.point = {static_cast<float>(event->deltaX) / notch, -static_cast<float>(event->deltaY) / notch};
    input.Push(queued);
    return EM_TRUE;
}

// One key press can queue two events: a Key from the physical code and a Text from the character
// it typed.
int BrowserInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<BrowserInput*>(self);
    const bool control = event->ctrlKey != EM_FALSE;
    const bool alt = event->altKey != EM_FALSE;
    const bool meta = event->metaKey != EM_FALSE;
    const KeyCode key = BrowserKeys::FromCode(event->code);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Automatic repeats are not new presses, so they queue no Key event; releases always pass this
    // test when the key is known.
    if (key != KeyCode::None && !(down && event->repeat != EM_FALSE)) {
        Event queued;
        queued.kind = Kind::Key;
        queued.id = static_cast<int>(key);
        queued.down = down;
        input.Push(queued);
    }
    // Repeats do get here, so holding a letter keeps typing it.
    if (down) {
        const std::string_view typed = BrowserKeys::TypedText(event->key, control, alt, meta);
        if (!typed.empty()) {
            Event queued;
            queued.kind = Kind::Text;
            std::memcpy(queued.text.data(), typed.data(), typed.size());
            input.Push(queued);
        }
    }
    return BrowserKeys::TakeFromBrowser(key, control, alt, meta) ? EM_TRUE : EM_FALSE;
}

// Must run after Input::NewFrame and before the game's step, as the host does. Replaying the whole
// queue in order means a press and release that both fell between two frames still reach Input as
// two calls.
void BrowserInput::Apply() {
    for (const Event& event : _events) {
        switch (event.kind) {
        case Kind::TouchBegan:
            Input::FeedTouchBegan(event.id, ToGame(event.point));
            break;
        case Kind::TouchMoved:
            Input::FeedTouchMoved(event.id, ToGame(event.point));
            break;
        case Kind::TouchEnded:
        case Kind::TouchCanceled:
            Input::FeedTouchEnded(event.id, ToGame(event.point), event.kind == Kind::TouchCanceled);
            break;
        case Kind::MouseMove:
            Input::FeedMousePosition(ToGame(event.point));
            break;
        case Kind::MouseButton:
            // The position goes first, so the press lands where the click happened and not at the
            // last move.
            Input::FeedMousePosition(ToGame(event.point));
            Input::FeedMouseButton(event.id, event.down);
            break;
        case Kind::Scroll:
            Input::FeedMouseScroll(event.point);
            break;
        case Kind::Key:
            Input::FeedKey(static_cast<KeyCode>(event.id), event.down);
            break;
        case Kind::Text:
            Input::FeedText(event.text.data());
            break;
        }
    }
    // Clearing keeps the reserved memory for the next frame.
    _events.clear();
    PollGamepad();
}

// Compares the pad's present state with the last one fed and passes on just the differences.
void BrowserInput::PollGamepad() {
    bool connected = false;
    EmscriptenGamepadEvent pad{};
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        // Stops at the first connected pad with the standard mapping, leaving its state in pad for
        // the code below; other mappings would put buttons at different indexes.
        for (int index = 0; index < count && !connected; ++index) {
            connected = emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                        pad.connected != EM_FALSE && std::strcmp(pad.mapping, "standard") == 0;
        }
    }
    if (connected != _gamepadConnected) {
        _gamepadConnected = connected;
        Input::SetGamepadConnected(connected);
    }
    // A pad that vanishes sends no releases, so whatever it still held is let go here; otherwise a
    // stick or button would stay pressed in the game.
    if (!connected) {
        for (size_t axis = 0; axis < _padAxes.size(); ++axis) {
            if (_padAxes[axis] != 0.0f) {
                _padAxes[axis] = 0.0f;
                Input::FeedGamepadAxis(static_cast<GamepadAxis>(axis), 0.0f);
            }
        }
        for (const auto& [index, button] : PadButtons) {
            bool& held = _padButtons[static_cast<size_t>(button)];
            if (held) {
                held = false;
                Input::FeedGamepadButton(button, false);
            }
        }
        return;
    }
    for (size_t axis = 0; axis < _padAxes.size() && static_cast<int>(axis) < pad.numAxes; ++axis) {
        // The standard layout's y axes grow downwards; the game's up is positive.
        const bool vertical = axis == static_cast<size_t>(GamepadAxis::LeftY) ||
                              axis == static_cast<size_t>(GamepadAxis::RightY);
        // A stick pushed fully up reads -1 and is fed as 1. At rest the negated zero still
        // compares equal to 0, so it causes no call.
        const float value = static_cast<float>(vertical ? -pad.axis[axis] : pad.axis[axis]);
        if (value != _padAxes[axis]) {
            _padAxes[axis] = value;
            Input::FeedGamepadAxis(static_cast<GamepadAxis>(axis), value);
        }
    }
    for (const auto& [index, button] : PadButtons) {
        // A button the pad does not have counts as released, and the bounds test comes first to
        // keep the index within what the pad reports.
        const bool held = index < pad.numButtons && pad.digitalButton[index] != EM_FALSE;
        bool& was = _padButtons[static_cast<size_t>(button)];
        if (held != was) {
            was = held;
            Input::FeedGamepadButton(button, held);
        }
    }
}

} // namespace engine
