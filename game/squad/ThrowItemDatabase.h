#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"
#include "game/squad/ThrowObjectType.h"

namespace Game::Scripts::Gorvane::Soldiers {

// One projectile kind; kept for authors, nothing reads it.
struct ThrowObjectItem {
    ThrowObjectType throwObjectType = ThrowObjectType::Stone;

    static void Declare(engine::TypeBuilder<ThrowObjectItem>& type) {
        type.Field("throwObjectType", &ThrowObjectItem::throwObjectType);
    }
};

// A catalogue asset without entries of its own: projectiles are served by the pools.
class ThrowItemDatabase final : public engine::DataAsset {
public:
    static void Declare(engine::TypeBuilder<ThrowItemDatabase>&) {}
};

} // namespace Game::Scripts::Gorvane::Soldiers
