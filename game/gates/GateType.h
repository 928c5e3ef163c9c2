#pragma once

#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Gorvane::Gates {

// What a ratio gate changes when the squad runs through it.
enum class GateType { FireRate = 0, Range = 1 };

// The two sides of a ratio gate: Team goes to the joined soldiers, Personal to the main ones.
enum class RatioGateType { Team = 0, Personal = 1 };

inline void DeclareEnum(engine::EnumBuilder<GateType>& names) {
    names.Value("FireRate", GateType::FireRate).Value("Range", GateType::Range);
}

inline void DeclareEnum(engine::EnumBuilder<RatioGateType>& names) {
    names.Value("Team", RatioGateType::Team).Value("Personal", RatioGateType::Personal);
}

} // namespace Game::Scripts::Gorvane::Gates
