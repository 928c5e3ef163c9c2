#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <string>

namespace engine {

// One timed input event of a script. Points are in the 1080x1920 reference space with the origin
// at the bottom-left corner and y up, whatever the window size.
struct InputEvent {
    enum class Kind { Press, Move, Release, Drag, Key, Tap };
    enum class Pointer { Mouse, Touch };

    uint64_t frame = 0; // the frame it applies in (0 is the first frame)
    Kind kind = Kind::Press;
    Pointer pointer = Pointer::Mouse;
    int finger = 0;
    Vector2 point;
    Vector2 to;     // drags: where the drag ends
    int frames = 1; // drags: how many frames the move takes
    KeyCode key = KeyCode::None;
    bool down = true;   // keys
    std::string target; // taps: the object path of a UI button
};

} // namespace engine
