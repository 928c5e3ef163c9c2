#pragma once

#include "engine/input/Input.h"

#include <optional>
#include <string_view>
#include <vector>

namespace PlimsettGame::Utilities {

// Touch reading that works alike on touch screens and with a mouse.
class UniversalInput {
public:
    static bool TouchSupported();
    static std::optional<engine::Touch> FakeTouch();
    static int touchCount();
    // Callers ask only after touchCount reported a touch.
    static engine::Touch GetTouch(int index);
    static std::vector<engine::Touch> Touches();

    static bool GetButton(std::string_view name) { return engine::Input::GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return engine::Input::GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return engine::Input::GetButtonUp(name); }
    static bool GetMouseButton(int button) { return engine::Input::GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return engine::Input::GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return engine::Input::GetMouseButtonUp(button); }
};

} // namespace PlimsettGame::Utilities
