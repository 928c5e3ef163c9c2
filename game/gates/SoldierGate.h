#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Collider;
class TextMesh;
} // namespace engine

namespace Game::Scripts::Gorvane {
class SoldierDatabase;
class Treadmill;
} // namespace Game::Scripts::Gorvane
namespace Game::Scripts::Gorvane::Soldiers {
class Soldier;
class ThrowObject;
} // namespace Game::Scripts::Gorvane::Soldiers

namespace Game::Scripts::Gorvane::Gates {

class GateObstacle;

// A gate across the track with a soldier caged inside. Shots on the fire-rate half (smaller x
// than the soldier) or the range half raise that half's bonus once its obstacle is open; a squad
// soldier running in frees the caged soldier toward the waiting area with both bonuses when one
// obstacle is open, and is stunned back along the track otherwise.
class SoldierGate final : public engine::Component {
public:
    int initialFireRateValue = 0;
    int initialRangeValue = 0;
    engine::Ref<engine::TextMesh> fireRateValue;
    engine::Ref<engine::TextMesh> rangeValue;
    engine::Ref<SoldierDatabase> soldierDatabase;
    engine::Ref<engine::Transform> soldierSpawnPoint;
    engine::Ref<GateObstacle> rateGateObstacle;
    engine::Ref<GateObstacle> rangeGateObstacle;
    engine::Ref<engine::Transform> ratePivot;
    engine::Ref<engine::Transform> rangePivot;
    std::vector<engine::Ref<Treadmill>> treadmill;

    void Start() override;
    void SetValue(float fireRate, float range);
    void Hit(Soldiers::ThrowObject& throwObject);
    void RatePivotFeedback();
    void RangePivotFeedback();
    void OnTriggerEnter(engine::Collider& other) override;
    bool CanIStun();
    void UpgradeSoldierLevel(int extraValue);

    Soldiers::Soldier* GetSoldier() const;
    float CurrentFireRate() const { return _currentFireRate; }
    float CurrentRange() const { return _currentRange; }
    bool IsCollected() const { return _collectedGate; }
    bool IsStunned() const { return _stunned; }

    static void Declare(engine::TypeBuilder<SoldierGate>& type);

private:
    static void PivotFeedback(engine::Transform* pivot);
    void DetachTreadmills();

    engine::Ref<Soldiers::Soldier> _soldier;
    float _currentFireRate = 0.0f;
    float _currentRange = 0.0f;
    bool _collectedGate = false;
    bool _stunned = false;
};

} // namespace Game::Scripts::Gorvane::Gates
