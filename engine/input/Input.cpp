/*
 * Keeps the input state of the current frame in one shared object, written by the Feed functions
 * and read by the queries. NewFrame must run before a frame's events are fed: it clears what lasts
 * a single frame, such as button edges, deltas and typed text, while held buttons and axis values
 * stay. Touches move through their phases across frames, so even a tap shorter than a frame is
 * seen to begin and to end.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int MouseButtons = 3;
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
constexpr size_t PadButtons = static_cast<size_t>(GamepadButton::Count);

struct ButtonState {
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
    // Edges come from comparing with the held state, so a repeated press sets no second down. A
    // press and release within one frame leave both down and up set, with held false.
    void Feed(bool pressed) {
        if (pressed && !held) {
            down = true;
        }
        if (!pressed && held) {
            up = true;
        }
        held = pressed;
    }
    void NewFrame() { down = up = false; }
};

struct InputState {
    bool touchSupported = false;
    std::vector<Touch> touches;
    std::vector<int> endNextFrame; // fingers that began and ended within one frame
    bool mousePresent = true;
    Vector3 mousePosition;
    Vector2 mouseDelta; // since the last frame
    Vector2 scroll;
    std::array<ButtonState, MouseButtons> mouse{};
    std::array<ButtonState, KeyCount> keys{};
    std::array<ButtonState, PadButtons> pad{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    bool gamepadConnected = false;
    std::string text;
    float deltaTime = 0.0f;

    InputState() {
        touches.reserve(10);
        endNextFrame.reserve(10);
        text.reserve(32);
    }
};

// Built on first use and shared by the whole file; access to it is not locked.
InputState& State() {
    static InputState state;
    return state;
}

// The pointer goes into the touches vector, so it must not be kept across a call that adds or
// removes touches. Null means the finger is unknown.
Touch* FindTouch(int fingerId) {
    for (Touch& touch : State().touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

// The index is not checked, so the key must be a value below Count.
const ButtonState& Key(KeyCode key) {
    return State().keys[static_cast<size_t>(key)];
}
const ButtonState& Pad(GamepadButton button) {
    return State().pad[static_cast<size_t>(button)];
}

// Applies the test to each input bound to the name and joins the results with or. Edges are
// therefore per input: with Space held, pressing Return makes "Submit" go down again. An unknown
// name gives false.
template <typename Test>
bool NamedButton(std::string_view name, Test test) {
    const InputState& s = State();
    if (name == "Fire1") {
        return test(s.mouse[0]) || test(Key(KeyCode::Return)) || test(Pad(GamepadButton::South));
    }
    if (name == "Cancel") {
        return test(Key(KeyCode::Escape)) || test(Pad(GamepadButton::East));
    }
    if (name == "Submit") {
        return test(Key(KeyCode::Return)) || test(Key(KeyCode::Space)) || test(Pad(GamepadButton::South));
    }
    if (name == "Pause") {
        return test(Key(KeyCode::P)) || test(Pad(GamepadButton::Start));
    }
    return false;
}

} // namespace

bool Input::TouchSupported() {
    return State().touchSupported;
}
int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}
// An index out of range gives a default Touch instead of failing.
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<size_t>(index)];
}
// A reference to the live list: the next NewFrame or touch event may change what it shows.
const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::MousePresent() {
    return State().mousePresent;
}
Vector3 Input::MousePosition() {
    return State().mousePosition;
}
Vector2 Input::MouseDelta() {
    return State().mouseDelta;
}
Vector2 Input::MouseScrollDelta() {
    return State().scroll;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MouseButtons && State().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MouseButtons && State().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MouseButtons && State().mouse[button].up;
}

bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}
std::string_view Input::InputString() {
    return State().text;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    return State().axes[static_cast<size_t>(axis)];
}
bool Input::GamepadConnected() {
    return State().gamepadConnected;
}

bool Input::GetButton(std::string_view name) {
    return NamedButton(name, [](const ButtonState& b) { return b.held; });
}
bool Input::GetButtonDown(std::string_view name) {
    return NamedButton(name, [](const ButtonState& b) { return b.down; });
}
bool Input::GetButtonUp(std::string_view name) {
    return NamedButton(name, [](const ButtonState& b) { return b.up; });
}

float Input::GetAxis(std::string_view name) {
    float value = 0.0f;
    if (name == "Horizontal") {
        // Opposite keys cancel out to 0. Keys and stick then add up: A held with the stick at 0.4
        // gives -0.6, and D held with 0.5 gives 1.5, clamped to 1.
        value = (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) ? 1.0f : 0.0f) -
                (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) ? 1.0f : 0.0f);
        value += GetGamepadAxis(GamepadAxis::LeftX);
    } else if (name == "Vertical") {
        value = (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) ? 1.0f : 0.0f) -
                (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S) ? 1.0f : 0.0f);
        value += GetGamepadAxis(GamepadAxis::LeftY);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

void Input::NewFrame(float deltaTime) {
    InputState& s = State();
    s.deltaTime = deltaTime;
    auto& touches = s.touches;
    // Ended touches were visible for their frame and go first, before the deferred ends below are
    // marked; otherwise those would be erased unseen.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = deltaTime;
    }
    // Runs after the reset to Stationary, which would overwrite Ended. A tap within frame 1 shows
    // as Began in frame 1, Ended in frame 2 and is gone in frame 3.
    for (const int finger : s.endNextFrame) {
        if (Touch* touch = FindTouch(finger)) {
            touch->phase = TouchPhase::Ended;
        }
    }
    s.endNextFrame.clear();
    s.mouseDelta = {};
    for (ButtonState& b : s.mouse) {
        b.NewFrame();
    }
    for (ButtonState& b : s.keys) {
        b.NewFrame();
    }
    for (ButtonState& b : s.pad) {
        b.NewFrame();
    }
    s.scroll = {};
    s.text.clear();
}

void Input::SetTouchSupported(bool supported) {
    State().touchSupported = supported;
}

void Input::FeedTouchBegan(int fingerId, Vector2 position) {
    InputState& s = State();
    // A finger still in the list is restarted in place, so an id does not appear twice.
    if (Touch* existing = FindTouch(fingerId)) {
        existing->phase = TouchPhase::Began;
        existing->position = existing->rawPosition = position;
        return;
    }
    Touch touch;
    touch.fingerId = fingerId;
    touch.position = touch.rawPosition = position;
    touch.phase = TouchPhase::Began;
    touch.type = TouchType::Direct;
    touch.deltaTime = s.deltaTime;
    s.touches.push_back(touch);
}

void Input::FeedTouchMoved(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        return;
    }
    // Must precede the new position. Several moves in a frame add up: from x 100 to 110 and then
    // 125 gives 25.
    touch->deltaPosition += position - touch->position;
    touch->position = touch->rawPosition = position;
    // Began is kept, so a finger that moves in its first frame is still seen to begin.
    if (touch->phase == TouchPhase::Stationary) {
        touch->phase = TouchPhase::Moved;
    }
}

// The last stretch of movement counts towards the delta. A finger not in the list is ignored.
void Input::FeedTouchEnded(int fingerId, Vector2 position, bool canceled) {
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = touch->rawPosition = position;
    if (touch->phase == TouchPhase::Began) {
        // Keep the began frame visible; it ends on the next one.
        State().endNextFrame.push_back(fingerId);
        return;
    }
    touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::SetMousePresent(bool present) {
    State().mousePresent = present;
}
void Input::FeedMousePosition(Vector2 position) {
    InputState& s = State();
    // Measured from the stored position before it is replaced, and summed until NewFrame clears
    // it.
    s.mouseDelta += position - Vector2{s.mousePosition.x, s.mousePosition.y};
    s.mousePosition = {position.x, position.y, 0.0f};
}
// Converts stored positions to a new coordinate scale, so the next event is compared with a
// position in the same units. With a scale of 2, a mouse at (100, 50) moves to (200, 100). Deltas
// already gathered are unchanged.
void Input::ScalePositions(Vector2 scale) {
    const auto scaled = [scale](Vector2 p) {
        return Vector2{p.x * scale.x, p.y * scale.y};
    };
    InputState& s = State();
    for (Touch& touch : s.touches) {
        touch.position = scaled(touch.position);
        touch.rawPosition = scaled(touch.rawPosition);
    }
    const Vector2 mouse = scaled({s.mousePosition.x, s.mousePosition.y});
    s.mousePosition = {mouse.x, mouse.y, s.mousePosition.z};
}
void Input::FeedMouseButton(int button, bool down) {
    if (button >= 0 && button < MouseButtons) {
        State().mouse[button].Feed(down);
    }
}
void Input::FeedMouseScroll(Vector2 delta) {
    State().scroll += delta;
}
// None and Count are dropped; Count would index one past the end of the key array.
void Input::FeedKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) {
        State().keys[static_cast<size_t>(key)].Feed(down);
    }
}
void Input::FeedText(std::string_view utf8) {
    State().text.append(utf8);
}
// The stick is not rescaled past the dead zone: 0.14 becomes 0, while 0.15 stays 0.15. The value
// holds until the next feed, as NewFrame leaves axes alone.
void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    // A small dead zone so a resting stick does not steer.
    State().axes[static_cast<size_t>(axis)] =
        std::fabs(value) < 0.15f ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}
void Input::FeedGamepadButton(GamepadButton button, bool down) {
    State().pad[static_cast<size_t>(button)].Feed(down);
}
void Input::SetGamepadConnected(bool connected) {
    State().gamepadConnected = connected;
}

// Held buttons are forgotten without an up edge, and touches vanish without an Ended phase. Touch
// support is carried over because it describes the device, not the input so far.
void Input::Reset() {
    const bool touchSupported = State().touchSupported;
    State() = InputState();
    State().touchSupported = touchSupported;
}

} // namespace engine
