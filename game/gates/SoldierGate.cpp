/*
 * Runs a gate whose two halves gather separate bonuses from shots, then hands both to the caged
 * soldier when a squad member gets through. UpgradeSoldierLevel fills the cage, and that soldier's
 * x then divides the halves in Hit. OnTriggerEnter receives projectiles and runners alike, until
 * the first squad soldier sets _collectedGate and later contacts are ignored. That contact either
 * frees the caged soldier or stuns, and both paths deal with the treadmills before the gate drops.
 */
#include "game/gates/SoldierGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/gates/BonusText.h"
#include "game/gates/GateContact.h"
#include "game/gates/GateObstacle.h"
#include "game/settings/GameSettings.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/Treadmill.h"

namespace Game::Scripts::Gorvane::Gates {

void SoldierGate::Declare(engine::TypeBuilder<SoldierGate>& type) {
    type.Field("initialFireRateValue", &SoldierGate::initialFireRateValue)
        .Field("initialRangeValue", &SoldierGate::initialRangeValue)
        .Field("fireRateValue", &SoldierGate::fireRateValue)
        .Field("rangeValue", &SoldierGate::rangeValue)
        .Field("soldierDatabase", &SoldierGate::soldierDatabase)
        .Field("soldierSpawnPoint", &SoldierGate::soldierSpawnPoint)
        .Field("rateGateObstacle", &SoldierGate::rateGateObstacle)
        .Field("rangeGateObstacle", &SoldierGate::rangeGateObstacle)
        .Field("ratePivot", &SoldierGate::ratePivot)
        .Field("rangePivot", &SoldierGate::rangePivot)
        .Field("treadmill", &SoldierGate::treadmill)
        .Operation("RatePivotFeedback", &SoldierGate::RatePivotFeedback)
        .Operation("RangePivotFeedback", &SoldierGate::RangePivotFeedback)
        .Operation("UpgradeSoldierLevel", &SoldierGate::UpgradeSoldierLevel);
}

Soldiers::Soldier* SoldierGate::GetSoldier() const {
    return _soldier.Get();
}

void SoldierGate::Start() {
    // This overwrites both running bonuses, so a hit counted before Start would be lost.
    SetValue(static_cast<float>(initialFireRateValue), static_cast<float>(initialRangeValue));
    if (GateObstacle* obstacle = rateGateObstacle.Get()) {
        obstacle->Initialize();
    }
    if (GateObstacle* obstacle = rangeGateObstacle.Get()) {
        obstacle->Initialize();
    }
}

// Totals and labels change together here, so the text keeps up with the values. Hit raises a total
// first and then passes both back through this method.
void SoldierGate::SetValue(float fireRate, float range) {
    _currentFireRate = fireRate;
    _currentRange = range;
    if (engine::TextMesh* label = fireRateValue.Get()) {
        label->SetText(BonusText::Format(fireRate));
    }
    if (engine::TextMesh* label = rangeValue.Get()) {
        label->SetText(BonusText::Format(range));
    }
}

void SoldierGate::Hit(Soldiers::ThrowObject& throwObject) {
    // 1. The halves meet at the caged soldier; a gate without one splits at its own x.
    const Soldiers::Soldier* caged = _soldier.Get();
    const float middle = caged != nullptr ? caged->GetTransform().Position().x : GetTransform().Position().x;
    // The comparison is strict: with the soldier at x = 1, a shot at 0.9 counts for the fire rate
    // and one at exactly 1 for the range.
    const bool rateHalf = throwObject.GetTransform().Position().x < middle;
    // 2. An absorbed hit changes nothing and the projectile flies on.
    GateObstacle* obstacle = rateHalf ? rateGateObstacle.Get() : rangeGateObstacle.Get();
    // Only the obstacle of the struck half is told of the hit. A half with no obstacle assigned
    // gathers its bonus from the first shot on.
    if (obstacle != nullptr && obstacle->HitObstacle()) {
        return;
    }
    // 3. and 4.
    if (rateHalf) {
        // The raw damage is added, so a bonus of 5 hit for 2 becomes 7. The settings multiplier
        // comes in only when the soldier is freed.
        _currentFireRate += throwObject.GetDamage();
        RatePivotFeedback();
    } else {
        _currentRange += throwObject.GetDamage();
        RangePivotFeedback();
    }
    SetValue(_currentFireRate, _currentRange);
    // 5.
    GateContact::ReturnProjectile(throwObject);
}

void SoldierGate::PivotFeedback(engine::Transform* pivot) {
    if (pivot == nullptr) {
        return;
    }
    // Quick hits would otherwise leave several tweens driving one scale. The targets are absolute
    // (1.1, then back to 1.0), so repeated hits do not make the pivot grow further.
    engine::Tweens::Kill(*pivot);
    engine::Tweens::ScaleX(*pivot, 1.1f, 0.1f).OnComplete([pivot] {
        engine::Tweens::ScaleX(*pivot, 1.0f, 0.08f);
    });
}

void SoldierGate::RatePivotFeedback() {
    PivotFeedback(ratePivot.Get());
}

void SoldierGate::RangePivotFeedback() {
    PivotFeedback(rangePivot.Get());
}

void SoldierGate::OnTriggerEnter(engine::Collider& other) {
    // 1.
    if (_collectedGate) {
        return;
    }
    // 2.
    if (Soldiers::ThrowObject* projectile = GateContact::Projectile(other)) {
        GateContact::HitFeedback(GetTransform(), *projectile);
        Hit(*projectile);
        return;
    }
    // 3. Only squad members: not the caged soldier, not recruits in the waiting area.
    const Soldiers::Soldier* runner = GateContact::Soldier(other);
    if (runner == nullptr || !runner->AmIInTeam()) {
        return;
    }
    // Set before the outcome is known: one squad soldier uses up the gate whether it is open or
    // shut, and those running in behind him cause no second release or stun.
    _collectedGate = true;
    const GateObstacle* rateObstacle = rateGateObstacle.Get();
    const GateObstacle* rangeObstacle = rangeGateObstacle.Get();
    // One open half is enough, and a half without an obstacle counts as open. Both bonuses are
    // then handed over, including that of a half whose obstacle still stands.
    const bool open = (rateObstacle == nullptr || rateObstacle->completed) ||
                      (rangeObstacle == nullptr || rangeObstacle->completed);
    if (open) {
        // Must come before the gate drops, so that the treadmill pieces are kept on the track and
        // do not go with it.
        DetachTreadmills();
        // A gate that was given no soldier frees nobody.
        if (Soldiers::Soldier* freed = _soldier.Get()) {
            freed->GoToMiniArea();
            if (Shooting::ShootMechanism* gun = freed->shootMechanism.Get()) {
                const Settings::GameSettings* settings = Settings::GameSettings::Current();
                // With a bonus of 20 and a multiplier of 0.01 the gun gets 0.2. Without settings
                // the multiplier is 0, so both updates pass 0.
                gun->UpdateRate(_currentFireRate * (settings != nullptr ? settings->rateMultiply : 0.0f));
                gun->UpdateRange(_currentRange * (settings != nullptr ? settings->rangeMultiply : 0.0f));
            }
        }
        GateContact::DropOutOfTheWay(GetTransform());
        GateContact::CollectedFeel();
    } else if (CanIStun()) {
        GateContact::Stun();
    }
}

void SoldierGate::DetachTreadmills() {
    for (const engine::Ref<Treadmill>& piece : treadmill) {
        GateContact::KeepOnTrack(piece.Get());
    }
}

// This acts as well as answers: the first call detaches the treadmills, drops the gate and returns
// true, and later calls return false and do nothing. The stun itself is left to the caller.
bool SoldierGate::CanIStun() {
    if (_stunned) {
        return false;
    }
    DetachTreadmills();
    _stunned = true;
    GateContact::DropOutOfTheWay(GetTransform());
    return true;
}

void SoldierGate::UpgradeSoldierLevel(int extraValue) {
    SoldierDatabase* database = soldierDatabase.Get();
    // Without a database or an instance the method leaves before touching _soldier, so the gate
    // keeps whatever it held.
    Soldiers::Soldier* soldier = database != nullptr ? database->GetSoldierInstance(extraValue) : nullptr;
    if (soldier == nullptr) {
        return;
    }
    _soldier = soldier;
    engine::Transform& transform = soldier->GetTransform();
    // Parenting comes first because the zero position and identity rotation below are local: they
    // put the soldier exactly on the spawn point only once it is his parent.
    transform.SetParent(soldierSpawnPoint.Get(), true);
    transform.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    soldier->EnableLevelBar();
    soldier->TPose();
}

} // namespace Game::Scripts::Gorvane::Gates
