#include "game/squad/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/utilities/NumberExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/play/Money.h"
#include "game/squad/EnemyBullet.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/ThrowObject.h"
#include "game/visuals/MaterialAsset.h"
#include "game/visuals/SkinnedModel.h"
#include "game/visuals/WorldFill.h"

namespace Game::Scripts::Gorvane {

namespace {

using PlimsettGame::Utilities::Extensions::NumberExtensions;

constexpr int HitEffectSlot = 2;
constexpr int HitSound = 1;
constexpr std::string_view SpeedParameter = "UpBodySpeed";

} // namespace

void Enemy::Declare(engine::TypeBuilder<Enemy>& type) {
    type.Field("animator", &Enemy::animator)
        .Field("healthBar", &Enemy::healthBar)
        .Field("enemyBullet", &Enemy::enemyBullet)
        .Field("shotAnimKey", &Enemy::shotAnimKey)
        .Field("firePoint", &Enemy::firePoint)
        .Field("money", &Enemy::money)
        .Field("fireRate", &Enemy::fireRate)
        .Field("range", &Enemy::range)
        .Field("damage", &Enemy::damage)
        .Field("health", &Enemy::health,
               [](float value) {
                   return value > 0.0f ? std::string() : "must be above 0, not " + std::to_string(value);
               })
        .Field("meshRenderer", &Enemy::meshRenderer)
        .Field("deadMaterial", &Enemy::deadMaterial)
        .Field("skinIndex", &Enemy::skinIndex)
        .Field("bulletsInFlight", &Enemy::bulletsInFlight,
               [](int value) {
                   return value >= 0 ? std::string() : "must be 0 or more, not " + std::to_string(value);
               })
        .Operation("OnLevelStart", &Enemy::OnLevelStart)
        .Operation("OnLevelSuccess", &Enemy::OnLevelSuccess)
        .Operation("Fire", &Enemy::Fire);
}

void Enemy::Awake() {
    // Known from creation, so that a hit before the level starts has a full bar to take from.
    _initialHealth = health;
}

void Enemy::Start() {
    // Placed with the level, before it starts: the bullets it will fire are made now, not mid-run.
    if (const engine::Template* bullet = enemyBullet.Get()) {
        PlimsettGame::Managers::ItemPoolManager::Instance()->ReserveEnemyBullets(*bullet, bulletsInFlight);
    }
    // The health bar waits hidden for the first hit; shown and hidden again at once here, its
    // views make their renderers and find their materials while the level loads instead of in
    // the frame of that hit. Nothing is drawn in between.
    if (engine::GameObject* bar = BarRoot(); bar != nullptr && !bar->ActiveSelf()) {
        bar->SetActive(true);
        bar->SetActive(false);
    }
}

engine::GameObject* Enemy::BarRoot() const {
    const Visuals::WorldFill* fill = healthBar.Get();
    const engine::Transform* parent = fill != nullptr ? fill->GetTransform().Parent() : nullptr;
    const engine::Transform* root = parent != nullptr ? parent->Parent() : nullptr;
    return root != nullptr ? &root->GetGameObject() : nullptr;
}

void Enemy::OnLevelStart() {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetTrigger(shotAnimKey);
        playing->SetLayerWeight(1, 1.0f);
        playing->SetFloat(SpeedParameter, fireRate);
    }
    _initialHealth = health;
}

void Enemy::OnLevelSuccess() {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetEnabled(false);
    }
}

void Enemy::Fire() {
    // A fallen enemy's last firing frames shoot nothing.
    const engine::Template* bullet = enemyBullet.Get();
    if (_didDead || bullet == nullptr) {
        return;
    }
    const engine::Transform* muzzle = firePoint.Get();
    const engine::Vector3 start = muzzle != nullptr ? muzzle->Position() : GetTransform().Position();
    EnemyBullet* shot = PlimsettGame::Managers::ItemPoolManager::Instance()->PullEnemyBullet(*bullet);
    if (shot == nullptr) {
        return;
    }
    // Bullets fly in the level, so that the ones still flying when it is left come home with it.
    const auto* manager = LevelManagement::LevelManager::Instance();
    LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    engine::Transform& placed = shot->GetTransform();
    placed.SetParent(level != nullptr ? &level->GetTransform() : nullptr, true);
    placed.SetPositionAndRotation(start, engine::Quaternion::Identity());
    shot->Initialize(range, damage, nullptr);
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    auto* projectile = other.GetGameObject().GetComponent<Soldiers::ThrowObject>();
    // A fallen enemy lets shots fly on: no more hits, effects or sounds on the body.
    if (projectile == nullptr || _didDead) {
        return;
    }
    TakeDamage(projectile->GetDamage());
    if (engine::GameObject* effect = PlimsettGame::Managers::PoolManager::Instance()->Pop(HitEffectSlot)) {
        const engine::Vector3 at = projectile->GetTransform().Position();
        effect->GetTransform().SetParent(&GetTransform(), true);
        effect->GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z - 0.5f});
    }
    if (!_didDead) {
        PlimsettGame::Managers::FeedbackManager::Instance()->OnEnemyTakeDamage();
    }
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(HitSound);
    projectile->KillFlight();
    PlimsettGame::Managers::ItemPoolManager::Instance()->Push(projectile->type, *projectile);
}

void Enemy::TakeDamage(float amount) {
    // 1. The dead feel nothing.
    if (_didDead) {
        return;
    }
    // 2. The hit.
    health -= amount;
    // 3 and 4. The bar shows, runs down to the new health and hides again.
    engine::GameObject* bar = BarRoot();
    if (bar != nullptr) {
        bar->SetActive(true);
    }
    if (Visuals::WorldFill* fill = healthBar.Get()) {
        engine::Tweens::Kill(*fill);
        const float target = NumberExtensions::Remap(health, 0.0f, _initialHealth, 0.0f, 1.0f, false);
        engine::Ref<engine::GameObject> root = bar;
        engine::Tweens::To(
            *fill, [fill] { return fill->FillAmount(); }, [fill](float value) { fill->SetFillAmount(value); },
            target, 0.25f)
            .SetDelay(0.05f)
            .OnComplete([root] {
                if (engine::GameObject* shown = root.Get()) {
                    shown->SetActive(false);
                }
            });
    }
    // 5. Down it goes.
    if (health <= 0.0f) {
        Die();
    }
}

void Enemy::Die() {
    _didDead = true;
    if (Play::Money* reward = money.Get()) {
        reward->GoToCurrency();
    }
    if (Visuals::WorldFill* fill = healthBar.Get()) {
        engine::Tweens::Kill(*fill);
    }
    if (engine::GameObject* bar = BarRoot()) {
        bar->SetActive(false);
    }
    Visuals::SkinnedModel* model = meshRenderer.Get();
    const Visuals::MaterialAsset* dead = deadMaterial.Get();
    if (model != nullptr && dead != nullptr) {
        model->SetMaterial(skinIndex, dead->Shared());
    }
    if (engine::Animator* playing = animator.Get()) {
        playing->SetLayerWeight(1, 0.0f);
        playing->SetApplyRootMotion(true);
        playing->SetTrigger("Dead");
    }
    PlimsettGame::Managers::FeedbackManager::Instance()->OnEnemyKill();
    engine::Object::Destroy(&GetGameObject(), 3.0f);
}

} // namespace Game::Scripts::Gorvane
