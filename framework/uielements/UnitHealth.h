#pragma once

#include "engine/core/Component.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class GameObject;
}

namespace PlimsettGame::UIElements {

// Hit points that a DamageDealer takes away on every trigger or collision contact. Each hit
// raises damageEvent, and deathEvent while the points are at or below 0; there is no dead state,
// so every further hit raises both again.
class UnitHealth : public engine::Component {
public:
    bool resetHP = false; // start from startingHP rather than the authored HP
    float HP = 0.0f;
    float startingHP = 100.0f;
    engine::ResponseList<> damageEvent;
    engine::ResponseList<> deathEvent;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::TypeBuilder<UnitHealth>& type) {
        type.Field("resetHP", &UnitHealth::resetHP)
            .Field("HP", &UnitHealth::HP)
            .Field("startingHP", &UnitHealth::startingHP)
            .Field("damageEvent", &UnitHealth::damageEvent)
            .Field("deathEvent", &UnitHealth::deathEvent);
    }

private:
    void TakeHitFrom(const engine::GameObject& other);
};

} // namespace PlimsettGame::UIElements
