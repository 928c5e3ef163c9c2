/*
 * Names a pattern by using its number as an index into a table, so the table must keep the enum's
 * order: 4 gives "LightImpact", and 10 is out of range and gives "Unknown".
 */
#include "engine/services/HapticPattern.h"

#include <array>

namespace engine {

std::string_view HapticPatternName(HapticPattern pattern) {
    static constexpr std::array<std::string_view, HapticPatternCount> Names{
        "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    return IsHapticPattern(pattern) ? Names[static_cast<size_t>(pattern)] : "Unknown";
}

} // namespace engine
