#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// One finger (or pointer) on the screen. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition; // since the last frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    P,
    R,
    F1,
    F11,
    F12,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, Count };
enum class GamepadButton { South, East, West, North, Start, Back, Count };

// The frame's input state. Hosts (window, browser, headless scripts) call NewFrame once per frame
// before the engine step, then feed what happened since the last frame.
class Input {
public:
    // Touches: real touches only (the mouse is a separate device; see SimulatedTouch helpers in
    // the game framework). A touch that ended stays one frame with phase Ended.
    static bool TouchSupported();
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool MousePresent();
    static Vector3 MousePosition();
    // How far the mouse moved since the last frame, in screen pixels.
    static Vector2 MouseDelta();
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Characters typed this frame (for text input fields).
    static std::string_view InputString();

    static float GetGamepadAxis(GamepadAxis axis);
    static bool GamepadConnected();

    // Named buttons: "Fire1" (left mouse, Return, gamepad south), "Cancel" (Escape, gamepad east),
    // "Submit" (Return, Space, gamepad south), "Pause" (P, gamepad start).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // "Horizontal" and "Vertical" in [-1, 1] from arrow keys, A/D/W/S and the left stick.
    static float GetAxis(std::string_view name);

    // ---- host side ----
    static void NewFrame(float deltaTime);
    static void SetTouchSupported(bool supported);
    static void FeedTouchBegan(int fingerId, Vector2 position);
    static void FeedTouchMoved(int fingerId, Vector2 position);
    static void FeedTouchEnded(int fingerId, Vector2 position, bool canceled = false);
    static void SetMousePresent(bool present);
    static void FeedMousePosition(Vector2 position);
    // The screen's pixels changed size (a browser canvas took another pixel ratio): held touches
    // and the mouse are moved to where they now are, so the next movement is measured from there
    // and a drag does not jump.
    static void ScalePositions(Vector2 scale);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseScroll(Vector2 delta);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(std::string_view utf8);
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    static void FeedGamepadButton(GamepadButton button, bool down);
    static void SetGamepadConnected(bool connected);
    // Forgets everything (tests, and focus loss so keys do not stick).
    static void Reset();
};

} // namespace engine
