#pragma once

#include <string>

namespace Game::Scripts::Gorvane {

// Seconds to cover `distance` at `speed`. A speed of 0 or less, or a negative distance, gives 0:
// the move then lands at once instead of never (or running backwards in time).
inline float TravelTime(float distance, float speed) {
    if (!(speed > 0.0f) || !(distance > 0.0f)) {
        return 0.0f;
    }
    return distance / speed;
}

// The content rule of every authored speed: a move at 0 would never arrive.
inline std::string SpeedRule(float speed) {
    return speed > 0.0f ? std::string() : "must be above 0 units per second, not " + std::to_string(speed);
}

} // namespace Game::Scripts::Gorvane
