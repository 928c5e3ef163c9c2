#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/squad/WeaponType.h"

namespace engine {
class Animator;
class ParticleBurst;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane::Shooting {

class AutoShootMechanism;

// A soldier's gun: fires one pooled projectile at each firing frame of its shooting animation,
// whose speed is the fire rate. Rate and range start at authored values and only ever move
// within the game settings' limits.
class ShootMechanism final : public engine::Component {
public:
    Soldiers::WeaponType shooterType = Soldiers::WeaponType::Hand;
    float rate = 1.0f;
    float range = 10.0f;
    float damage = 1.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> firePoint;
    bool autoShoot = false;
    engine::Ref<AutoShootMechanism> autoShootMechanism;
    engine::Ref<engine::ParticleBurst> evolveParticle;

    void StartShooting();
    void StopShooting();
    void UpdateRate(float extraRate);
    void UpdateRange(float extraRange);
    float GetRateDifference() const { return rate - _initialRate; }
    float GetRangeDifference() const { return range - _initialRange; }
    void Fire();
    void EvolveParticle();

    bool IsShooting() const { return _shootingIsActive; }
    // Shots fired since creation (for state dumps and checks).
    int ShotCount() const { return _shotCount; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::TypeBuilder<ShootMechanism>& type);

private:
    void SetAnimationSpeed(float speed) const;

    bool _shootingIsActive = false;
    float _initialRate = 0.0f;
    float _initialRange = 0.0f;
    int _upgradeListeners[3] = {0, 0, 0};
    int _shotCount = 0;
};

} // namespace Game::Scripts::Gorvane::Shooting
