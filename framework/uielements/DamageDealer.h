#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::UIElements {

// Marks an object (and its children) as harmful: a UnitHealth it touches loses damageAmount.
class DamageDealer : public engine::Component {
public:
    float damageAmount = 0.0f;

    static void Declare(engine::TypeBuilder<DamageDealer>& type) {
        type.Field("damageAmount", &DamageDealer::damageAmount);
    }
};

} // namespace PlimsettGame::UIElements
