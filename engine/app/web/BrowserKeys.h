#pragma once

#include "engine/input/Input.h"

#include <string_view>

namespace engine {

// The browser's keyboard names for the keys the game reads.
class BrowserKeys {
public:
    // From KeyboardEvent.code, which names the key's place ("KeyA", "ArrowLeft", "Digit1") whatever
    // the layout; KeyCode::None for keys the game does not read.
    static KeyCode FromCode(std::string_view code);
    // The text a key press types (KeyboardEvent.key when it is one character), else empty:
    // named keys ("Enter", "Shift") and shortcuts with Ctrl, Alt or Meta type nothing.
    static std::string_view TypedText(std::string_view key, bool control, bool alt, bool meta);
    // Whether the page should not also do its own thing with the key (scroll on Space and the
    // arrows, say). Browser keys (F5, F11, F12) and shortcuts stay the browser's.
    static bool TakeFromBrowser(KeyCode key, bool control, bool alt, bool meta);
};

} // namespace engine
