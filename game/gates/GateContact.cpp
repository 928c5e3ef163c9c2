/*
 * Stateless helpers for gate contacts; the gates decide when to call them. On a projectile hit,
 * HitFeedback has to come before ReturnProjectile, because it reads the projectile's position.
 * When a gate leaves play, KeepOnTrack has to come before DropOutOfTheWay, because a treadmill
 * still parented to the gate would sink with it.
 */
#include "game/gates/GateContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/play/CameraShake.h"
#include "game/play/MoveParent.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/Treadmill.h"

namespace Game::Scripts::Gorvane::Gates {

using PlimsettGame::Managers::FeedbackManager;
using PlimsettGame::Managers::HapticType;
using PlimsettGame::Utilities::Extensions::VectorExtensions;

namespace {
constexpr int GateHitEffectSlot = 0;
constexpr int HitSound = 1;

// Null both without a manager and without a current level; KeepOnTrack and Stun then skip the part
// that needs a level.
LevelManagement::Level* CurrentLevel() {
    const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    return manager != nullptr ? manager->CurrentLevel() : nullptr;
}
} // namespace

Soldiers::ThrowObject* GateContact::Projectile(const engine::Collider& other) {
    return other.GetGameObject().GetComponent<Soldiers::ThrowObject>();
}

Soldiers::Soldier* GateContact::Soldier(const engine::Collider& other) {
    return other.GetGameObject().GetComponent<Soldiers::Soldier>();
}

void GateContact::HitFeedback(engine::Transform& gate, const Soldiers::ThrowObject& projectile) {
    if (engine::GameObject* effect =
            PlimsettGame::Managers::PoolManager::Instance()->Pop(GateHitEffectSlot)) {
        effect->GetTransform().SetParent(&gate, true);
        // Placed after the parent is set, so the final position is this one: a projectile at x 2,
        // y 1 hitting a gate at z 20 puts the effect at (2, 1, 19.5).
        effect->GetTransform().SetPosition(
            VectorExtensions::WithZ(projectile.GetTransform().Position(), gate.Position().z - 0.5f));
    }
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(HitSound);
}

void GateContact::ReturnProjectile(Soldiers::ThrowObject& projectile) {
    // The flight has to end first, or its tween would go on moving a projectile already handed to
    // the pool.
    engine::Tweens::Kill(projectile.GetTransform());
    PlimsettGame::Managers::ItemPoolManager::Instance()->Push(projectile.type, projectile);
}

void GateContact::KeepOnTrack(Treadmill* treadmill) {
    LevelManagement::Level* level = CurrentLevel();
    if (treadmill != nullptr && level != nullptr) {
        treadmill->GetTransform().SetParent(&level->GetTransform(), true);
    }
}

void GateContact::DropOutOfTheWay(engine::Transform& gate) {
    // Only the position changes; the object stays active, so the gate itself has to remember that
    // it is used up.
    gate.SetPosition(VectorExtensions::WithY(gate.Position(), -10.0f));
}

void GateContact::CollectedFeel() {
    FeedbackManager::Instance()->GenerateHaptic(HapticType::SoftImpact);
}

// The push, the shake and the pulse do not depend on each other: without a level or a mover the
// other two still happen.
void GateContact::Stun() {
    if (LevelManagement::Level* level = CurrentLevel()) {
        if (Play::MoveParent* mover = level->MoveParent()) {
            mover->Stun();
        }
    }
    // Only a shake that the scene places: a stun is no reason to make one.
    if (auto* shake = engine::Runtime::Get().FindObjectOfType<Play::CameraShake>()) {
        shake->ShakeCamera(2.0f, 1.5f, 0.35f);
    }
    FeedbackManager::Instance()->GenerateHaptic(HapticType::Failure);
}

} // namespace Game::Scripts::Gorvane::Gates
