#pragma once

#include "engine/replay/InputEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A list of timed input events, read from and written to JSON:
//     { "events": [ { "frame": 10, "type": "press", "x": 540, "y": 900 },
//                   { "time": 1.5, "type": "drag", "x": 540, "y": 900, "toX": 800, "toY": 900, "frames": 20
//                   }, { "frame": 90, "type": "key", "key": "Space", "down": true }, { "frame": 120, "type":
//                   "tap", "target": "Canvas/SuccessPanel/Next" }, { "frame": 130, "type": "press",
//                   "pointer": "touch", "finger": 1, "x": 10, "y": 10 } ],
//       "deltas": [ 0.0167, 0.0166, ... ] }
// A tap's "target" is a UI element's object path from a scene root, or its name alone to tap the
// first shown element of that name (resolved by the game). "time" is seconds at 60 frames a second. "deltas",
// when present, are the frame times of the recorded run; a replay steps with them so it ends in the same
// state.
struct InputScript {
    std::vector<InputEvent> events; // sorted by frame, stable
    std::vector<float> deltas;

    // Nothing, with every problem in `error`, for text that is not a valid script.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    std::string ToJson() const;
    bool Save(const std::string& path, std::string& error) const;

    static std::string_view KeyName(KeyCode key);
    static KeyCode KeyFromName(std::string_view name);
};

} // namespace engine
