#pragma once

namespace Game::Scripts::Gorvane {

// Seconds to cover `distance` at `speed`. A speed of 0 or less, or a negative distance, gives 0:
// the move then lands at once instead of never (or running backwards in time).
inline float TravelTime(float distance, float speed) {
    if (!(speed > 0.0f) || !(distance > 0.0f)) {
        return 0.0f;
    }
    return distance / speed;
}

} // namespace Game::Scripts::Gorvane
