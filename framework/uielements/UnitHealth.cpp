/*
 * Turns physics contacts into lost hit points: both contact callbacks end in TakeHitFrom, which
 * ignores objects with no DamageDealer on them or their parents.
 */
#include "framework/uielements/UnitHealth.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/uielements/DamageDealer.h"

namespace PlimsettGame::UIElements {

void UnitHealth::Start() {
    if (resetHP) {
        HP = startingHP;
    }
}

void UnitHealth::OnTriggerEnter(engine::Collider& other) {
    TakeHitFrom(other.GetGameObject());
}

void UnitHealth::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::Collider* other = collision.collider.Get()) {
        TakeHitFrom(other->GetGameObject());
    }
}

void UnitHealth::TakeHitFrom(const engine::GameObject& other) {
    const DamageDealer* dealer = other.GetComponentInParent<DamageDealer>();
    if (dealer == nullptr) {
        return;
    }
    // Subtracting first lets damage listeners see the new value, which is not clamped: 10 points
    // less 25 leaves -15.
    HP -= dealer->damageAmount;
    damageEvent.Invoke();
    // A damage listener may have healed the unit.
    if (HP <= 0.0f) {
        deathEvent.Invoke();
    }
}

} // namespace PlimsettGame::UIElements
