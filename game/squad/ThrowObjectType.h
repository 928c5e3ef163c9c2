#pragma once

#include "engine/data/TypeBuilder.h"

#include <string>

namespace Game::Scripts::Gorvane::Soldiers {

// The projectile pools, in the order the projectile pool manager's array serves them.
enum class ThrowObjectType {
    Stone = 0,
    Arrow = 1,
    StrangeArrow = 2,
    GunBullet = 3,
    PistolBullet = 4,
    UziBullet = 5,
    AkBullet = 6,
    MachineGunBullet = 7,
    Bomb1 = 8
};

inline constexpr int ThrowObjectTypeCount = 9;

void DeclareEnum(engine::EnumBuilder<ThrowObjectType>& names);

// The value's name ("Arrow"), or its number for a value outside the enumeration.
std::string ThrowObjectTypeName(ThrowObjectType type);

} // namespace Game::Scripts::Gorvane::Soldiers
