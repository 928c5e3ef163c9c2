#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"
#include "game/squad/WeaponType.h"

namespace Game::Scripts::Gorvane::Soldiers {

// One weapon kind; kept for authors, nothing reads it.
struct WeaponItem {
    WeaponType weaponType = WeaponType::Hand;

    static void Declare(engine::TypeBuilder<WeaponItem>& type) {
        type.Field("weaponType", &WeaponItem::weaponType);
    }
};

// A catalogue asset without entries of its own: each soldier template carries its weapon.
class WeaponDatabase final : public engine::DataAsset {
public:
    static void Declare(engine::TypeBuilder<WeaponDatabase>&) {}
};

} // namespace Game::Scripts::Gorvane::Soldiers
