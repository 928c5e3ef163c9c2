/*
 * Translates SDL events into calls on the engine's input state. Handle switches on the event type,
 * converts positions through the stored window geometry and maps SDL's codes to the engine's with
 * the small helpers at the top. Two pieces of state outlive an event: the list of open controllers
 * and the table that gives each finger a small slot number. The geometry must be set again
 * whenever the window changes, or pointer positions are mapped with the old size.
 */
#include "engine/app/SdlInputFeeder.h"

#include "engine/input/Input.h"

#include <SDL.h>

#include <vector>

namespace engine {

namespace {

// Works on scancodes, which name a key's physical place, so W, A, S and D keep their positions on
// any keyboard layout. A key without a mapping gives None.
KeyCode ToKey(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_A:
        return KeyCode::A;
    case SDL_SCANCODE_D:
        return KeyCode::D;
    case SDL_SCANCODE_S:
        return KeyCode::S;
    case SDL_SCANCODE_W:
        return KeyCode::W;
    case SDL_SCANCODE_P:
        return KeyCode::P;
    case SDL_SCANCODE_R:
        return KeyCode::R;
    case SDL_SCANCODE_F1:
        return KeyCode::F1;
    case SDL_SCANCODE_F11:
        return KeyCode::F11;
    case SDL_SCANCODE_F12:
        return KeyCode::F12;
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    default:
        break;
    }
    // SDL numbers the digit row 1 to 9 and then 0, so 0 has its own case above and the rest are
    // mapped by offset: scancode 3 is two past 1 and gives Alpha1 + 2. This relies on the engine's
    // Alpha1 to Alpha9 being consecutive.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    return KeyCode::None;
}

// Right is 1 and middle is 2 here, while SDL numbers middle before right. Other buttons give -1,
// which the caller drops.
int ToMouseButton(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Maps SDL's button names to positions on the pad. `out` is written only when the result is true,
// so it must not be read otherwise.
bool ToPadButton(uint8_t button, GamepadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::South;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::East;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::West;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::North;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    default:
        return false;
    }
}

// The 16-bit range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and
// 32767 exactly 1.
float AxisValue(int16_t raw) {
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

} // namespace

// Owns the open controller handles. It is defined here so that the header needs no SDL types.
struct SdlInputFeeder::Controllers {
    std::vector<SDL_GameController*> open;

    ~Controllers() {
        for (SDL_GameController* controller : open) {
            SDL_GameControllerClose(controller);
        }
    }
};

SdlInputFeeder::SdlInputFeeder() : _controllers(std::make_unique<Controllers>()) {
    // The mouse is reported as the mouse only; the game framework makes its own touch from it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Input::SetMousePresent(true);
    // The touch device query belongs to SDL's video part, so it is made only once that is running.
    // A screen missed here is still noticed at its first finger event.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0) {
        Input::SetTouchSupported(true);
    }
}

// Defined here because unique_ptr can delete Controllers only where the type is complete.
SdlInputFeeder::~SdlInputFeeder() = default;

int SdlInputFeeder::ControllerCount() const {
    return static_cast<int>(_controllers->open.size());
}

void SdlInputFeeder::RestateDevices() const {
    Input::SetMousePresent(true);
    Input::SetGamepadConnected(!_controllers->open.empty());
}

// Finds the slot of a finger, or takes the lowest free one when `create` is set. Looking for a
// known finger first keeps one finger from holding two slots. With fingers in slots 0 and 1,
// lifting the first frees 0 for the next finger while the other stays at 1.
int SdlInputFeeder::FingerSlot(int64_t finger, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingerUsed[i] && _fingers[i] == finger) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    return -1; // more fingers than anyone needs
}

void SdlInputFeeder::ReleaseFinger(int64_t finger) {
    const int slot = FingerSlot(finger, false);
    if (slot >= 0) {
        // The old id stays in the table but no longer matches, as the lookup checks the used flag
        // first.
        _fingerUsed[static_cast<size_t>(slot)] = false;
    }
}

bool SdlInputFeeder::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return true; // a finger's copy; the finger itself arrives as a touch
        }
        Input::FeedMousePosition(
            _geometry.ToGame({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        // The position goes in before the button, so that a press is registered where it happened
        // even if no motion event came before it.
        Input::FeedMousePosition(
            _geometry.ToGame({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        const int button = ToMouseButton(event.button.button);
        if (button >= 0) {
            Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            Input::FeedMouseScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        }
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Input::SetTouchSupported(true);
        // Finger positions are fractions of the window.
        const Vector2 window{event.tfinger.x * static_cast<float>(_geometry.windowWidth),
                             event.tfinger.y * static_cast<float>(_geometry.windowHeight)};
        const Vector2 position = _geometry.ToGame(window);
        if (event.type == SDL_FINGERDOWN) {
            // Only a finger going down may take a slot. One that found the table full is unknown
            // to the motion and up cases too, so its whole gesture is ignored.
            const int slot = FingerSlot(event.tfinger.fingerId, true);
            if (slot >= 0) {
                Input::FeedTouchBegan(slot, position);
            }
        } else if (event.type == SDL_FINGERMOTION) {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot >= 0) {
                Input::FeedTouchMoved(slot, position);
            }
        } else {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot >= 0) {
                Input::FeedTouchEnded(slot, position);
                // The slot is freed only after the end of the touch has been fed under its number.
                ReleaseFinger(event.tfinger.fingerId);
            }
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats from a held key are dropped but still count as handled, so a key gives one press
        // and one release.
        if (event.key.repeat == 0) {
            Input::FeedKey(ToKey(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        }
        return true;
    case SDL_TEXTINPUT:
        Input::FeedText(event.text.text);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added controller, `which` is a device index, as opening it requires. If opening
        // fails, the list and the connected state stay as they were.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            _controllers->open.push_back(controller);
        }
        Input::SetGamepadConnected(!_controllers->open.empty());
        return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto& open = _controllers->open;
        for (auto it = open.begin(); it != open.end(); ++it) {
            // For a removed controller, `which` is an instance id, not the index it was opened
            // with, so each open handle is asked for its own.
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                SDL_GameControllerClose(*it);
                open.erase(it);
                break;
            }
        }
        Input::SetGamepadConnected(!open.empty());
        // With the last controller gone no more axis events arrive, so a stick held over at that
        // moment would otherwise keep its value.
        if (open.empty()) {
            for (int axis = 0; axis < static_cast<int>(GamepadAxis::Count); ++axis) {
                Input::FeedGamepadAxis(static_cast<GamepadAxis>(axis), 0.0f);
            }
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const float value = AxisValue(event.caxis.value);
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::FeedGamepadAxis(GamepadAxis::LeftX, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Input::FeedGamepadAxis(GamepadAxis::LeftY, -value); // SDL's y grows downwards
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Input::FeedGamepadAxis(GamepadAxis::RightX, value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Input::FeedGamepadAxis(GamepadAxis::RightY, -value);
            break;
        default:
            break;
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button;
        if (ToPadButton(event.cbutton.button, button)) {
            Input::FeedGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
