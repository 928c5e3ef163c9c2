/*
 * Translates the browser's key names into engine key codes and typed text, and decides which keys
 * the page should be kept from acting on. The three functions hold no state and read different
 * things: FromCode looks at the key's place, TypedText at the character it gives, so one press can
 * yield a code, a text, both or neither.
 */
#include "engine/app/web/BrowserKeys.h"

#include <array>
#include <utility>

namespace engine {

KeyCode BrowserKeys::FromCode(std::string_view code) {
    constexpr std::array<std::pair<std::string_view, KeyCode>, 19> Named{{
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"KeyA", KeyCode::A},
        {"KeyD", KeyCode::D},
        {"KeyS", KeyCode::S},
        {"KeyW", KeyCode::W},
        {"KeyP", KeyCode::P},
        {"KeyR", KeyCode::R},
        {"F1", KeyCode::F1},
        {"F11", KeyCode::F11},
        {"F12", KeyCode::F12},
    }};
    for (const auto& [name, key] : Named) {
        if (code == name) {
            return key;
        }
    }
    constexpr std::string_view Digit = "Digit";
    if (code.size() == Digit.size() + 1 && code.substr(0, Digit.size()) == Digit && code.back() >= '0' &&
        code.back() <= '9') {
        // Counts up from Alpha0, so the digit codes must be consecutive in KeyCode: "Digit7" gives
        // Alpha0 + 7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code.back() - '0'));
    }
    return KeyCode::None;
}

std::string_view BrowserKeys::TypedText(std::string_view key, bool control, bool alt, bool meta) {
    if (key.empty() || control || alt || meta) {
        return {};
    }
    // One code point: its first byte says how many bytes it takes.
    const auto lead = static_cast<unsigned char>(key.front());
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // "Enter" starts with a one-byte character but has five bytes, so it is refused; "é" starts
    // with 0xC3, which asks for two bytes, and passes. Control characters and DEL are one byte
    // long but are not text.
    if (key.size() != length || lead < 0x20 || lead == 0x7F) {
        return {};
    }
    return key;
}

bool BrowserKeys::TakeFromBrowser(KeyCode key, bool control, bool alt, bool meta) {
    if (key == KeyCode::None || key == KeyCode::F11 || key == KeyCode::F12) {
        return false;
    }
    return !control && !alt && !meta;
}

} // namespace engine
