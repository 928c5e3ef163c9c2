/*
 * Flies an enemy's shot along world z and lets it kill one soldier per flight. Initialize turns a
 * signed range into a target point and GlobalShooting tweens the bullet there; the end of that
 * tween, or a hit in OnTriggerEnter, sends it through GoHome to its pool. Going inactive runs
 * OnDisable, which resets what the next flight relies on.
 */
#include "game/squad/EnemyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Trail.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "game/levels/LevelManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/TravelTime.h"

namespace Game::Scripts::Gorvane {

namespace {
constexpr int HitSound = 1;
}

void EnemyBullet::Declare(engine::TypeBuilder<EnemyBullet>& type) {
    type.Field("throwSpeed", &EnemyBullet::throwSpeed, SpeedRule);
}

void EnemyBullet::Awake() {
    _trail = GetGameObject().GetComponent<engine::Trail>();
}

void EnemyBullet::OnDisable() {
    _flight.Kill(false);
    if (engine::Trail* trail = _trail.Get()) {
        trail->Clear();
    }
    _detected = false;
}

// A bullet that no pool owns, or that finds no pool manager, is destroyed rather than left in the
// level.
void EnemyBullet::GoHome() {
    auto* pools = PlimsettGame::Managers::ItemPoolManager::Existing();
    if (pools == nullptr || !pools->PushEnemyBullet(*this)) {
        engine::Object::Destroy(&GetGameObject());
    }
}

// The sign of range gives the direction: from z = 30 a range of -20 aims at z = 10. The start is
// read here, so the bullet must already stand at its firing point.
void EnemyBullet::Initialize(float range, float damage, engine::Transform*) {
    _damage = damage;
    const engine::Vector3 start = GetTransform().Position();
    GlobalShooting({start.x, start.y, start.z + range});
}

void EnemyBullet::GlobalShooting(const engine::Vector3& targetPoint) {
    engine::Transform& transform = GetTransform();
    const float duration = TravelTime((targetPoint - transform.Position()).Magnitude(), throwSpeed);
    // A bullet fired again in mid-flight drops its old tween first, so two tweens never pull on
    // one transform.
    _flight.Kill(false);
    _flight = engine::Tweens::Move(transform, targetPoint, duration).OnComplete([this] { GoHome(); });
}

void EnemyBullet::OnTriggerEnter(engine::Collider& other) {
    auto* soldier = other.GetGameObject().GetComponent<Soldiers::Soldier>();
    if (_detected || soldier == nullptr) {
        return;
    }
    // Recruits outside the squad, main soldiers and the fallen let it fly on.
    if (!soldier->AmIInTeam() || soldier->IsItMainSoldier() || soldier->DidDead()) {
        return;
    }
    // Raised before the kill, so a second soldier touched in the same step is turned away by the
    // check above.
    _detected = true;
    soldier->Dead();
    PlimsettGame::Managers::FeedbackManager::Instance()->OnPlayerTakeDamage();
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(HitSound);
    const auto* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    if (TeamManagement* squad = level != nullptr ? level->TeamManagement() : nullptr) {
        squad->RemoveSoldier(*soldier, 3.0f, true);
    }
    engine::Tweens::Kill(GetTransform());
    GoHome();
}

} // namespace Game::Scripts::Gorvane
