#pragma once

#include "engine/replay/InputScript.h"

#include <cstdint>
#include <vector>

namespace engine {

// Writes what the player did, frame by frame, as an input script: call Capture once a frame after
// the host fed the frame's input, with the frame's time step.
class InputRecorder {
public:
    InputRecorder();

    void Capture(uint64_t frame, float deltaTime);
    const InputScript& Script() const { return _script; }

    // Screen pixels to the reference space.
    static Vector2 ToReference(Vector2 screen);

private:
    InputScript _script;
    Vector2 _lastMouse;
};

} // namespace engine
