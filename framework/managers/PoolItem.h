#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/managers/ObjectPool.h"

#include <string>

namespace PlimsettGame::Managers {

// One slot of the effect pool: what it makes, how many at start and how long each stays out.
struct PoolItem {
    std::string name; // for authors only
    engine::Ref<engine::Template> templateObject;
    ObjectPool<engine::GameObject> stacks;
    int amount = 0;
    float destroyDuration = 1.0f;

    static void Declare(engine::TypeBuilder<PoolItem>& type) {
        type.Field("name", &PoolItem::name)
            .Field("template", &PoolItem::templateObject)
            .Field("amount", &PoolItem::amount)
            .Field("destroyDuration", &PoolItem::destroyDuration);
    }
};

} // namespace PlimsettGame::Managers
