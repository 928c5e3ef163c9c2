/*
 * Gives the weapon and projectile enums their text names, for declared data and for log lines. A
 * name's place in its table is the enum's number, so reordering a table renames values.
 */
#include "game/squad/ThrowObjectType.h"
#include "game/squad/WeaponType.h"

#include <array>
#include <string_view>

namespace Game::Scripts::Gorvane::Soldiers {

namespace {
// Both tables run in parallel: entry 5 is Uzi here and UziBullet below, which matches the cast
// ShootMechanism makes when it fires.
constexpr std::array<std::string_view, 9> WeaponNames{"Hand", "Arc",  "Crossbow",   "Gun",  "Pistol",
                                                      "Uzi",  "Ak47", "MachineGun", "Bomb1"};
constexpr std::array<std::string_view, ThrowObjectTypeCount> ThrowObjectNames{
    "Stone",     "Arrow",    "StrangeArrow",     "GunBullet", "PistolBullet",
    "UziBullet", "AkBullet", "MachineGunBullet", "Bomb1"};
} // namespace

void DeclareEnum(engine::EnumBuilder<WeaponType>& names) {
    for (size_t i = 0; i < WeaponNames.size(); ++i) {
        names.Value(WeaponNames[i], static_cast<WeaponType>(i));
    }
}

void DeclareEnum(engine::EnumBuilder<ThrowObjectType>& names) {
    for (size_t i = 0; i < ThrowObjectNames.size(); ++i) {
        names.Value(ThrowObjectNames[i], static_cast<ThrowObjectType>(i));
    }
}

// A number outside the table comes back as digits, 12 as "12", so an error line can still show a
// bad type.
std::string ThrowObjectTypeName(ThrowObjectType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < ThrowObjectTypeCount) {
        return std::string(ThrowObjectNames[static_cast<size_t>(index)]);
    }
    return std::to_string(index);
}

} // namespace Game::Scripts::Gorvane::Soldiers
