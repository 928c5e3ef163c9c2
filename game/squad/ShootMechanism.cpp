/*
 * Fires a soldier's weapon and holds its rate, range and damage. The rate is not a timer: it is
 * sent to the animator as a playback speed, and Fire runs when the clip reaches its firing event,
 * so a faster clip means more shots. Upgrades change rate and range through UpdateRate and
 * UpdateRange, which keep the animator and the aiming trigger in step. Each shot is borrowed from
 * the projectile pool.
 */
#include "game/squad/ShootMechanism.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/settings/GameSettings.h"
#include "game/squad/AutoShootMechanism.h"
#include "game/squad/ItemPoolManager.h"

#include <string>

namespace Game::Scripts::Gorvane::Shooting {

namespace {
constexpr std::string_view SpeedParameter = "UpBodySpeed";
}

void ShootMechanism::Declare(engine::TypeBuilder<ShootMechanism>& type) {
    type.Field("shooterType", &ShootMechanism::shooterType)
        .Field("rate", &ShootMechanism::rate)
        .Field("range", &ShootMechanism::range)
        // Level-end blocks count whole damage: below 1 a shot never lowers one, and the prize
        // behind the wall could not be reached.
        .Field("damage", &ShootMechanism::damage,
               [](float authored) {
                   // An empty string accepts the value; 0.5, for example, is refused with the
                   // message.
                   return authored >= 1.0f ? std::string()
                                           : "must be at least 1 (blocks count whole damage), not " +
                                                 std::to_string(authored);
               })
        .Field("animator", &ShootMechanism::animator)
        .Field("firePoint", &ShootMechanism::firePoint)
        .Field("autoShoot", &ShootMechanism::autoShoot)
        .Field("autoShootMechanism", &ShootMechanism::autoShootMechanism)
        .Field("evolveParticle", &ShootMechanism::evolveParticle)
        .Operation("StartShooting", &ShootMechanism::StartShooting)
        .Operation("StopShooting", &ShootMechanism::StopShooting)
        .Operation("Fire", &ShootMechanism::Fire)
        .Operation("EvolveParticle", &ShootMechanism::EvolveParticle);
}

// Keeps the authored values before upgrades change them, as GetRateDifference and
// GetRangeDifference measure from here.
void ShootMechanism::Awake() {
    _initialRate = rate;
    _initialRange = range;
}

void ShootMechanism::Start() {
    if (AutoShootMechanism* aiming = autoShootMechanism.Get()) {
        // The aiming trigger's object is active only when this weapon aims by itself, yet it is
        // given the range either way.
        aiming->GetGameObject().SetActive(autoShoot);
        aiming->UpdateRange(range);
    }
    using Incrementals::IncrementalManager;
    // The callbacks capture this, so their ids are kept for OnDestroy to remove; otherwise the
    // static events would call into a destroyed component.
    _upgradeListeners[0] = IncrementalManager::FireRangeStepChange.Add([this] { EvolveParticle(); });
    _upgradeListeners[1] = IncrementalManager::RangeStepChange.Add([this] { EvolveParticle(); });
    _upgradeListeners[2] = IncrementalManager::IncomeStepChange.Add([this] { EvolveParticle(); });
}

void ShootMechanism::OnDestroy() {
    using Incrementals::IncrementalManager;
    IncrementalManager::FireRangeStepChange.Remove(_upgradeListeners[0]);
    IncrementalManager::RangeStepChange.Remove(_upgradeListeners[1]);
    IncrementalManager::IncomeStepChange.Remove(_upgradeListeners[2]);
}

void ShootMechanism::SetAnimationSpeed(float speed) const {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetFloat(SpeedParameter, speed);
    }
}

void ShootMechanism::StartShooting() {
    _shootingIsActive = true;
    SetAnimationSpeed(rate);
}

// Speed 1 returns the animation to its normal pace, whatever the rate has grown to.
void ShootMechanism::StopShooting() {
    _shootingIsActive = false;
    SetAnimationSpeed(1.0f);
}

// The sum is clamped, not the step: a rate of 1.0 raised by 0.5 under a maxRate of 1.2 ends at
// 1.2, and GetRateDifference then reports 0.2. Without settings there is no limit.
void ShootMechanism::UpdateRate(float extraRate) {
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    rate += extraRate;
    if (settings != nullptr) {
        rate = engine::Mathf::Clamp(rate, settings->minRate, settings->maxRate);
    }
    SetAnimationSpeed(rate);
}

void ShootMechanism::UpdateRange(float extraRange) {
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    range += extraRange;
    if (settings != nullptr) {
        range = engine::Mathf::Clamp(range, settings->minRange, settings->maxRange);
    }
    // The trigger keeps its own reach, so it must be told the clamped range or it would aim at a
    // different distance than the shots fly.
    if (AutoShootMechanism* aiming = autoShootMechanism.Get()) {
        aiming->UpdateRange(range);
    }
}

// The weapon's number doubles as the projectile's number, so the two enums must keep the same
// order. When the pool yields nothing, the shot is dropped whole: no count, no haptic, no sound.
void ShootMechanism::Fire() {
    using PlimsettGame::Managers::ItemPoolManager;
    // 1. A projectile of the weapon's type, active and parked under its pool.
    Soldiers::ThrowObject* projectile =
        ItemPoolManager::Instance()->Pull(static_cast<Soldiers::ThrowObjectType>(shooterType));
    if (projectile == nullptr) {
        return;
    }
    // 2. At the muzzle.
    const engine::Transform* muzzle = firePoint.Get();
    // Placed before Initialize, so that the flight starts from the muzzle; without a fire point
    // the gun's own position serves.
    projectile->GetTransform().SetPosition(muzzle != nullptr ? muzzle->Position()
                                                             : GetTransform().Position());
    // 3. The aimed target, if the aiming trigger is in use and holds one.
    const AutoShootMechanism* aiming = autoShootMechanism.Get();
    engine::Transform* target = autoShoot && aiming != nullptr ? aiming->GetShotObject() : nullptr;
    // 4. Off it goes.
    projectile->Initialize(range, damage, target);
    ++_shotCount;
    // 5. Felt and heard.
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
        PlimsettGame::Managers::HapticType::LightImpact);
    PlimsettGame::Managers::SoundManager::Instance()->PlaySound(0);
}

void ShootMechanism::EvolveParticle() {
    if (engine::ParticleBurst* particle = evolveParticle.Get()) {
        particle->Play();
    }
}

} // namespace Game::Scripts::Gorvane::Shooting
