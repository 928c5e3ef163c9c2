#pragma once

#include <string_view>

namespace engine {

// The platform's haptic patterns, numbered as the game's own haptic types are.
enum class HapticPattern {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

constexpr int HapticPatternCount = 10;

constexpr bool IsHapticPattern(HapticPattern pattern) {
    return static_cast<int>(pattern) >= 0 && static_cast<int>(pattern) < HapticPatternCount;
}

std::string_view HapticPatternName(HapticPattern pattern);

} // namespace engine
