/*
 * Turns the left mouse button into a single touch, for code that reads touches. Asking for the
 * touch refreshes it when enough time has passed: the mouse movement since the last refresh and
 * the button state give a phase, and the phase gives a touch or none.
 */
#include "framework/managers/SimulateTouchWithMouse.h"

#include "engine/core/Time.h"

#include <cmath>

namespace PlimsettGame::Utilities {

SimulateTouchWithMouse& SimulateTouchWithMouse::Instance() {
    static SimulateTouchWithMouse instance;
    return instance;
}

const std::optional<engine::Touch>& SimulateTouchWithMouse::FakeTouch() {
    Update();
    return _fakeTouch;
}

void SimulateTouchWithMouse::Update() {
    // Scaled time: a paused game does not refresh the simulated touch.
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    // Callers within 0.01 seconds of a refresh share its result; a second refresh in the same
    // frame would see a delta of zero.
    if (std::fabs(now - _lastUpdateTime) <= 0.01f) {
        return;
    }
    _lastUpdateTime = now;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    const engine::Vector3 delta = mouse - _prevMousePos;
    _prevMousePos = mouse;
    _fakeTouch = CreateTouch(GetPhase(delta), delta);
}

std::optional<engine::TouchPhase> SimulateTouchWithMouse::GetPhase(const engine::Vector3& delta) const {
    // The press is tested before the held state, since the button is also held in the frame it
    // goes down.
    if (engine::Input::GetMouseButtonDown(0)) {
        return engine::TouchPhase::Began;
    }
    if (engine::Input::GetMouseButton(0)) {
        // The limit is on the squared length: a move of 0.05 gives 0.0025 and is Stationary, a
        // move of 1 gives 1 and is Moved.
        return delta.SqrMagnitude() < 0.01f ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        return engine::TouchPhase::Ended;
    }
    return std::nullopt;
}

std::optional<engine::Touch> SimulateTouchWithMouse::CreateTouch(std::optional<engine::TouchPhase> phase,
                                                                 const engine::Vector3& delta) const {
    if (!phase) {
        return std::nullopt;
    }
    const engine::Vector3 mouse = engine::Input::MousePosition();
    engine::Touch touch;
    touch.phase = *phase;
    touch.type = engine::TouchType::Indirect;
    touch.position = touch.rawPosition = {mouse.x, mouse.y};
    touch.fingerId = 0;
    touch.tapCount = 1;
    touch.deltaTime = engine::Time::DeltaTime();
    touch.deltaPosition = {delta.x, delta.y};
    return touch;
}

} // namespace PlimsettGame::Utilities
