#pragma once

#include "engine/data/TypeBuilder.h"

#include <string_view>

namespace Game::Scripts::Gorvane::Soldiers {

enum class SoldierState { Idle = 0, Running = 1, Shoot = 2 };

void DeclareEnum(engine::EnumBuilder<SoldierState>& names);

// "Idle", "Running" or "Shoot": also the animation trigger of the first two.
std::string_view SoldierStateName(SoldierState state);

} // namespace Game::Scripts::Gorvane::Soldiers
