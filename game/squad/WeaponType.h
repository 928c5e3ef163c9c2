#pragma once

#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Gorvane::Soldiers {

// What a soldier holds; a weapon fires the projectile type of the same number.
enum class WeaponType {
    Hand = 0,
    Arc = 1,
    Crossbow = 2,
    Gun = 3,
    Pistol = 4,
    Uzi = 5,
    Ak47 = 6,
    MachineGun = 7,
    Bomb1 = 8
};

void DeclareEnum(engine::EnumBuilder<WeaponType>& names);

} // namespace Game::Scripts::Gorvane::Soldiers
