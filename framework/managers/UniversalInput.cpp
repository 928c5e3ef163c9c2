/*
 * Answers touch queries from the engine where touch is supported, and otherwise from a single
 * touch simulated with the mouse. The source is chosen anew on each call, so nothing is stored
 * here.
 */
#include "framework/managers/UniversalInput.h"

#include "framework/managers/SimulateTouchWithMouse.h"

namespace PlimsettGame::Utilities {

bool UniversalInput::TouchSupported() {
    return engine::Input::TouchSupported();
}

std::optional<engine::Touch> UniversalInput::FakeTouch() {
    return SimulateTouchWithMouse::Instance().FakeTouch();
}

int UniversalInput::touchCount() {
    if (TouchSupported()) {
        return engine::Input::TouchCount();
    }
    return FakeTouch().has_value() ? 1 : 0;
}

engine::Touch UniversalInput::GetTouch(int index) {
    if (TouchSupported()) {
        return engine::Input::GetTouch(index);
    }
    const std::optional<engine::Touch> touch = FakeTouch();
    // The index plays no part with a mouse; without a touch the caller gets a default-constructed
    // one.
    return touch.value_or(engine::Touch{});
}

std::vector<engine::Touch> UniversalInput::Touches() {
    if (TouchSupported()) {
        return engine::Input::Touches();
    }
    const std::optional<engine::Touch> touch = FakeTouch();
    return touch ? std::vector<engine::Touch>{*touch} : std::vector<engine::Touch>{};
}

} // namespace PlimsettGame::Utilities
