#include "game/gates/BonusText.h"

#include <cmath>

namespace Game::Scripts::Gorvane::Gates {

std::string BonusText::Format(float value) {
    // Halves round away from zero; a small negative value shows 0, not "-0".
    const long rounded = std::lround(value);
    const std::string number = std::to_string(rounded);
    return value > 0.0f ? "+" + number : number;
}

} // namespace Game::Scripts::Gorvane::Gates
