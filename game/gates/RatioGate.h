#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "game/gates/GateType.h"

#include <vector>

namespace engine {
class Collider;
class TextMesh;
} // namespace engine

namespace Game::Scripts::Gorvane {
class Treadmill;
}

namespace Game::Scripts::Gorvane::Gates {

class AlignmentItem;
class GateObstacle;
class RatioGateDatabase;

// A gate across the track that splits one total between the Team side (joined soldiers) and the
// Personal side (main soldiers). Shots on a half move their damage to that half's side; a squad
// soldier running in collects the gate (when its obstacle is open) and every soldier's fire rate
// or range grows by its side's value times the multiplier, or else the squad is stunned.
class RatioGate final : public engine::Component {
public:
    GateType gateType = GateType::FireRate;
    RatioGateType ratioGateType = RatioGateType::Team; // a label for authors
    engine::Ref<RatioGateDatabase> ratioGateDatabase;
    int initialTeamPercentage = 50;
    int initialPersonalPercentage = 50;
    // A bar's x scale at value 0 (x, the smallest) and at the total (y, the largest).
    engine::Vector2 gateScaleRange{0.1f, 1.0f};
    engine::Ref<engine::Transform> teamPivot;
    engine::Ref<engine::Transform> personalPivot;
    engine::Ref<engine::TextMesh> teamValueText;
    engine::Ref<engine::TextMesh> personalValueText;
    std::vector<engine::Ref<AlignmentItem>> alignmentItems;
    // The divider: a projectile at or beyond its world x hits the Personal half.
    engine::Ref<engine::Transform> dynamicPipe;
    engine::Ref<GateObstacle> gateObstacle;
    std::vector<engine::Ref<Treadmill>> treadmill;

    void OnLevelStart();
    void Alignment();
    void IncreaseTeam(float amount);
    void IncreasePersonal(float amount);
    void OnTriggerEnter(engine::Collider& other) override;
    // True exactly once per gate: drops the gate out of the way.
    bool CanIStun();

    float CurrentTeam() const { return _currentTeamPercentage; }
    float CurrentPersonal() const { return _currentPersonalPercentage; }
    int MaxValue() const { return _maxValue; }
    float RateMultiply() const { return _rateMultiply; }
    float RangeMultiply() const { return _rangeMultiply; }
    bool IsCollected() const { return _collectedGate; }
    bool IsStunned() const { return _stunned; }
    // The bar scale a value gives (a total of 0 counts as a full bar).
    float BarScale(float value) const;

    static void Declare(engine::TypeBuilder<RatioGate>& type);

private:
    void DetachTreadmills();
    void DropOutOfTheWay();

    float _currentTeamPercentage = 0.0f;
    float _currentPersonalPercentage = 0.0f;
    bool _stunned = false;
    int _maxValue = 100;
    float _rateMultiply = 0.0f;
    float _rangeMultiply = 0.0f;
    bool _collectedGate = false;
};

} // namespace Game::Scripts::Gorvane::Gates
