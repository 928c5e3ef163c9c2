/*
 * Defines the haptic patterns as fixed numbers and registers a text name for each.
 */
#pragma once

#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::Managers {

// The platform haptic patterns by the same names and numbers; None asks for nothing.
enum class HapticType {
    // The numbers are written out so that reordering the entries cannot change them.
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    // None is 9, so a zero-initialised value means Selection, not silence.
    None = 9,
};

// A new enumerator needs its own entry here to have a name.
inline void DeclareEnum(engine::EnumBuilder<HapticType>& names) {
    names.Value("Selection", HapticType::Selection)
        .Value("Success", HapticType::Success)
        .Value("Warning", HapticType::Warning)
        .Value("Failure", HapticType::Failure)
        .Value("LightImpact", HapticType::LightImpact)
        .Value("MediumImpact", HapticType::MediumImpact)
        .Value("HeavyImpact", HapticType::HeavyImpact)
        .Value("RigidImpact", HapticType::RigidImpact)
        .Value("SoftImpact", HapticType::SoftImpact)
        .Value("None", HapticType::None);
}

} // namespace PlimsettGame::Managers
