#pragma once

#include "engine/app/WindowGeometry.h"
#include "engine/app/web/TouchSlots.h"
#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <vector>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;

namespace engine {

// Feeds the page's events to engine::Input: fingers as real touches with their phases (several
// at once), the mouse as the mouse and, on a touch screen, also as one more touch, so a mouse
// plays wherever fingers do; keys, typed text and the first standard gamepad.
// The browser reports events between frames, so they wait here until Apply, which the host calls
// right after Input::NewFrame.
class BrowserInput {
public:
    // Listens on the canvas (touches, mouse presses) and the window (the rest), by CSS selector.
    explicit BrowserInput(const char* canvasSelector);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Where the canvas sits in the page (CSS pixels) and how it maps to the game area.
    void SetGeometry(const WindowGeometry& geometry, Vector2 canvasOffset);
    // Feeds the waiting events and the gamepad's state.
    void Apply();
    // After Input::Reset (the page went to the background): drops held fingers and waiting
    // events, and says again which devices there are.
    void Restate();

private:
    enum class Kind : uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMove,
        MouseButton,
        Scroll,
        Key,
        Text
    };
    struct Event {
        Kind kind = Kind::MouseMove;
        int id = 0; // touch id, mouse button, or KeyCode
        bool down = false;
        Vector2 point; // client CSS pixels, or the scroll amount
        std::array<char, 8> text{};
    };

    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    void Push(const Event& event);
    void MouseAsTouch(int type, Vector2 point);
    Vector2 ToGame(Vector2 client) const;
    void PollGamepad();

    const char* _canvas;
    WindowGeometry _geometry;
    Vector2 _offset;
    TouchSlots _slots;
    std::vector<Event> _events;
    bool _touchScreen = false;
    bool _mousePresent = false;
    bool _mouseTouching = false;
    bool _gamepadConnected = false;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> _padButtons{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> _padAxes{};
};

} // namespace engine
