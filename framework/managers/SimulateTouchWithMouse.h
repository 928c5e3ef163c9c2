#pragma once

#include "engine/core/Vector3.h"
#include "engine/input/Input.h"

#include <optional>

namespace PlimsettGame::Utilities {

// A touch made from the left mouse button, so touch code runs unchanged without a touch screen.
class SimulateTouchWithMouse {
public:
    static SimulateTouchWithMouse& Instance();

    // Refreshes, then returns the simulated touch (empty without button activity).
    const std::optional<engine::Touch>& FakeTouch();
    void Update();
    std::optional<engine::TouchPhase> GetPhase(const engine::Vector3& delta) const;
    std::optional<engine::Touch> CreateTouch(std::optional<engine::TouchPhase> phase,
                                             const engine::Vector3& delta) const;

private:
    float _lastUpdateTime = 0.0f;
    engine::Vector3 _prevMousePos;
    std::optional<engine::Touch> _fakeTouch;
};

} // namespace PlimsettGame::Utilities
