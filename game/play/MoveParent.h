#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"

namespace engine {
class Spline;
class SplineFollower;
} // namespace engine

namespace Game::Scripts::Play {

class RelativeFollower;

// Makes the squad's root chase the track follower, sets the follower's speed on request, stops
// it, and pushes it back along the track when the squad is stunned.
class MoveParent final : public engine::Component {
public:
    engine::Ref<RelativeFollower> relativeFollower;
    engine::Ref<engine::SplineFollower> followingController;
    engine::Ref<engine::Spline> trackSpline;
    float stunPower = 0.0f;    // percent of the track's length
    float stunDuration = 0.0f; // seconds

    void Awake() override;
    void Update() override;

    void StartSplineMovement();
    void StopMovement();
    void Stun();
    void TurnTheNormalSpeed();
    void FiverSpeed();
    void SlowlySpeed();
    void OnLevelStart();

    float LastTargetSpeed() const { return _lastTargetSpeed; }

    static void Declare(engine::TypeBuilder<MoveParent>& type);

private:
    void SetSpeed(float speed);

    float _lastTargetSpeed = 0.0f;
    engine::Tween _splineTween;
};

} // namespace Game::Scripts::Play
