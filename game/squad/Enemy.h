#pragma once

#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class Animator;
class Collider;
class Transform;
} // namespace engine

namespace Game::Visuals {
class MaterialAsset;
class SkinnedModel;
class WorldFill;
} // namespace Game::Visuals

namespace Game::Scripts::Play {
class Money;
}

namespace Game::Scripts::Gorvane {

// Stands on the track facing the squad, shoots bullets back along it from the level's start,
// shows its health while hit and dies with a money reward.
class Enemy final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<Visuals::WorldFill> healthBar; // the bar's visible root is its grandparent
    engine::Ref<engine::Template> enemyBullet;
    std::string shotAnimKey = "Shoot";
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<Play::Money> money;
    float fireRate = 1.0f;
    float range = -20.0f; // signed, along world z: negative shoots toward the squad
    float damage = 1.0f;
    float health = 10.0f;
    engine::Ref<Visuals::SkinnedModel> meshRenderer;
    engine::Ref<Visuals::MaterialAsset> deadMaterial;
    int skinIndex = 0;
    // The most of its bullets flying at once (one flight over the time between shots, rounded
    // up, and one more): what it claims from the bullet pool before it fires.
    int bulletsInFlight = 3;

    void OnLevelStart();
    void OnLevelSuccess();
    void Fire();
    void TakeDamage(float damage);

    bool DidDead() const { return _didDead; }
    float InitialHealth() const { return _initialHealth; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::TypeBuilder<Enemy>& type);

private:
    engine::GameObject* BarRoot() const;
    void Die();

    float _initialHealth = 0.0f;
    bool _didDead = false;
};

} // namespace Game::Scripts::Gorvane
