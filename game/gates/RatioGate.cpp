/*
 * Splits one total between a Team and a Personal share, which shots shift and a squad soldier
 * finally cashes in. OnLevelStart has to run first: it sets the total, the multipliers and both
 * shares. OnTriggerEnter then passes shots that get through the obstacle to IncreaseTeam or
 * IncreasePersonal, and Alignment redraws texts, bars and items from the new shares. The first
 * squad soldier ends play for the gate, by collecting it or by being stunned.
 */
#include "game/gates/RatioGate.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "framework/utilities/NumberExtensions.h"
#include "game/gates/AlignmentItem.h"
#include "game/gates/BonusText.h"
#include "game/gates/GateContact.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/RatioGateDatabase.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/Treadmill.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

using PlimsettGame::Utilities::Extensions::NumberExtensions;

void RatioGate::Declare(engine::TypeBuilder<RatioGate>& type) {
    // Only the Team percentage is checked, because OnLevelStart replaces the authored Personal
    // value with whatever the Team share leaves.
    const auto percentage = [](int value) {
        return value >= 0 && value <= 100 ? std::string()
                                          : "must lie within 0 to 100, not " + std::to_string(value);
    };
    type.Field("gateType", &RatioGate::gateType)
        .Field("ratioGateType", &RatioGate::ratioGateType)
        .Field("ratioGateDatabase", &RatioGate::ratioGateDatabase)
        .Field("initialTeamPercentage", &RatioGate::initialTeamPercentage, percentage)
        .Field("initialPersonalPercentage", &RatioGate::initialPersonalPercentage)
        .Field("gateScaleRange", &RatioGate::gateScaleRange)
        .Field("teamPivot", &RatioGate::teamPivot)
        .Field("personalPivot", &RatioGate::personalPivot)
        .Field("teamValueText", &RatioGate::teamValueText)
        .Field("personalValueText", &RatioGate::personalValueText)
        .Field("alignmentItems", &RatioGate::alignmentItems)
        .Field("dynamicPipe", &RatioGate::dynamicPipe)
        .Field("gateObstacle", &RatioGate::gateObstacle)
        .Field("treadmill", &RatioGate::treadmill)
        .Operation("OnLevelStart", &RatioGate::OnLevelStart)
        .Operation("Alignment", &RatioGate::Alignment)
        .Operation("IncreaseTeam", &RatioGate::IncreaseTeam)
        .Operation("IncreasePersonal", &RatioGate::IncreasePersonal);
}

void RatioGate::OnLevelStart() {
    // 1. The squad's total damage sizes the gate.
    const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const TeamManagement* team = level != nullptr ? level->TeamManagement() : nullptr;
    // A missing manager, level or team counts as 0 damage, and the database is still asked.
    const float damage = team != nullptr ? team->GetTotalDamage() : 0.0f;
    // 2.
    if (const RatioGateDatabase* database = ratioGateDatabase.Get()) {
        const auto [total, rate, range] = database->GetRateGateInfo(damage);
        _maxValue = total;
        _rateMultiply = rate;
        _rangeMultiply = range;
    }
    // 3. and 4. The Team share in single precision, truncated toward zero.
    const int teamShare =
        static_cast<int>(static_cast<float>(initialTeamPercentage) * static_cast<float>(_maxValue) / 100.0f);
    // From here on the two initial fields hold shares of _maxValue, not percentages: 30 percent of
    // 55 is 16.5, so Team gets 16 and Personal 39. Taking Personal as the remainder keeps the sum
    // at _maxValue despite the truncation.
    initialTeamPercentage = teamShare;
    initialPersonalPercentage = _maxValue - teamShare;
    _currentTeamPercentage = static_cast<float>(teamShare);
    _currentPersonalPercentage = static_cast<float>(_maxValue - teamShare);
    // 5.
    Alignment();
    if (GateObstacle* obstacle = gateObstacle.Get()) {
        obstacle->Initialize();
    }
}

float RatioGate::BarScale(float value) const {
    // A total of 0 leaves no span to map from, so the bar takes the upper end of gateScaleRange.
    if (_maxValue == 0) {
        return gateScaleRange.y;
    }
    return NumberExtensions::Remap(value, 0.0f, static_cast<float>(_maxValue), gateScaleRange.x,
                                   gateScaleRange.y, true);
}

void RatioGate::Alignment() {
    const float t = _currentTeamPercentage;
    const float p = _currentPersonalPercentage;
    // 1.
    if (engine::TextMesh* label = teamValueText.Get()) {
        label->SetText(BonusText::Format(t));
    }
    if (engine::TextMesh* label = personalValueText.Get()) {
        label->SetText(BonusText::Format(p));
    }
    // 2.
    if (engine::Transform* bar = teamPivot.Get()) {
        // Shots can follow each other within 0.2 s, so the running tween is stopped before the
        // next one takes over the bar.
        engine::Tweens::Kill(*bar);
        engine::Tweens::ScaleX(*bar, BarScale(t), 0.2f);
    }
    if (engine::Transform* bar = personalPivot.Get()) {
        engine::Tweens::Kill(*bar);
        engine::Tweens::ScaleX(*bar, BarScale(p), 0.2f);
    }
    // 3.
    for (const engine::Ref<AlignmentItem>& reference : alignmentItems) {
        if (AlignmentItem* item = reference.Get()) {
            item->Alignment(item->ratioGateType == RatioGateType::Personal ? p : t, _maxValue);
        }
    }
}

// What one side gains the other loses, until the winner reaches the total and the total grows with
// it: at 95 and 5 of 100, a shot of 10 gives 105 and -5, so _maxValue becomes 105 and Personal is
// set to 0. _maxValue is whole, so at 105.7 it becomes 105 while the share keeps its fraction.
void RatioGate::IncreaseTeam(float amount) {
    _currentTeamPercentage += amount;
    _currentPersonalPercentage -= amount;
    if (_currentTeamPercentage >= static_cast<float>(_maxValue)) {
        _maxValue = static_cast<int>(_currentTeamPercentage);
        _currentPersonalPercentage = 0.0f;
    }
    Alignment();
}

// The mirror of IncreaseTeam. A total that has grown does not shrink again here: from Team 105 and
// Personal 0, a shot of 10 gives 95 and 10 of the same 105.
void RatioGate::IncreasePersonal(float amount) {
    _currentPersonalPercentage += amount;
    _currentTeamPercentage -= amount;
    if (_currentPersonalPercentage >= static_cast<float>(_maxValue)) {
        _maxValue = static_cast<int>(_currentPersonalPercentage);
        _currentTeamPercentage = 0.0f;
    }
    Alignment();
}

void RatioGate::OnTriggerEnter(engine::Collider& other) {
    // 1.
    if (_collectedGate) {
        return;
    }
    // 2. A ratio gate takes every projectile out of play, also one its obstacle absorbs.
    if (Soldiers::ThrowObject* projectile = GateContact::Projectile(other)) {
        // Damage and x are read before ReturnProjectile, since the projectile belongs to its pool
        // afterwards.
        const float amount = projectile->GetDamage();
        GateContact::HitFeedback(GetTransform(), *projectile);
        const float x = projectile->GetTransform().Position().x;
        GateContact::ReturnProjectile(*projectile);
        GateObstacle* obstacle = gateObstacle.Get();
        // The hit that breaks the obstacle returns false, so it already moves the shares.
        if (obstacle != nullptr && obstacle->HitObstacle()) {
            return;
        }
        const engine::Transform* divider = dynamicPipe.Get();
        const float dividerX = divider != nullptr ? divider->Position().x : GetTransform().Position().x;
        // A shot exactly on the divider counts as Personal.
        if (x >= dividerX) {
            IncreasePersonal(amount);
        } else {
            IncreaseTeam(amount);
        }
        return;
    }
    // 3. A squad soldier collects the gate or is stunned by it.
    const Soldiers::Soldier* soldier = GateContact::Soldier(other);
    // A soldier outside the squad leaves the gate in play, because _collectedGate is not set yet.
    if (soldier == nullptr || !soldier->AmIInTeam()) {
        return;
    }
    // Set for both outcomes, so that the soldiers behind the first one neither collect the gate
    // again nor get stunned by it.
    _collectedGate = true;
    const GateObstacle* obstacle = gateObstacle.Get();
    if (obstacle == nullptr || obstacle->completed) {
        DetachTreadmills();
        const float m = gateType == GateType::Range ? _rangeMultiply : _rateMultiply;
        const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
        const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
        if (TeamManagement* team = level != nullptr ? level->TeamManagement() : nullptr) {
            // A multiplier of 0.5 with shares of 30 and 70 passes on 15 for Team and 35 for
            // Personal.
            team->EffectedSoldiers(gateType, m * _currentTeamPercentage, m * _currentPersonalPercentage);
        }
        GateContact::DropOutOfTheWay(GetTransform());
        GateContact::CollectedFeel();
    } else if (CanIStun()) {
        GateContact::Stun();
    }
}

void RatioGate::DetachTreadmills() {
    for (const engine::Ref<Treadmill>& piece : treadmill) {
        GateContact::KeepOnTrack(piece.Get());
    }
}

// More than a question: the first call detaches the treadmills, marks the gate and drops it out of
// the way, and later calls only return false.
bool RatioGate::CanIStun() {
    if (_stunned) {
        return false;
    }
    DetachTreadmills();
    _stunned = true;
    GateContact::DropOutOfTheWay(GetTransform());
    return true;
}

} // namespace Game::Scripts::Gorvane::Gates
