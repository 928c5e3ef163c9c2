/*
 * Drives the squad along the track: while a level is running, this object closes part of its gap
 * to the spline follower every frame. Speed requests are kept in _lastTargetSpeed, which
 * StartSplineMovement puts back after a stop. Stopping and stunning share the one handle
 * _splineTween, so whichever comes later kills the tween before it. A stun goes through
 * StopMovement, slides the follower back and ends in StartSplineMovement.
 */
#include "game/play/MoveParent.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelManager.h"
#include "game/play/RelativeFollower.h"
#include "game/settings/GameSettings.h"
#include "game/settings/RemoteSwitch.h"

namespace Game::Scripts::Play {

using LevelManagement::Level;
using LevelManagement::LevelManager;

void MoveParent::Declare(engine::TypeBuilder<MoveParent>& type) {
    type.Field("relativeFollower", &MoveParent::relativeFollower)
        .Field("followingController", &MoveParent::followingController)
        .Field("trackSpline", &MoveParent::trackSpline)
        .Field("stunPower", &MoveParent::stunPower)
        .Field("stunDuration", &MoveParent::stunDuration)
        .Operation("StartSplineMovement", &MoveParent::StartSplineMovement)
        .Operation("StopMovement", &MoveParent::StopMovement)
        .Operation("Stun", &MoveParent::Stun)
        .Operation("TurnTheNormalSpeed", &MoveParent::TurnTheNormalSpeed)
        .Operation("FiverSpeed", &MoveParent::FiverSpeed)
        .Operation("SlowlySpeed", &MoveParent::SlowlySpeed)
        .Operation("OnLevelStart", &MoveParent::OnLevelStart);
}

// Leaves _lastTargetSpeed alone. Callers store it first, so a request made without a follower is
// still remembered.
void MoveParent::SetSpeed(float speed) {
    if (engine::SplineFollower* follower = followingController.Get()) {
        follower->SetSpeed(speed);
    }
}

void MoveParent::Awake() {
    // The follower waits, at the normal speed, until the level starts.
    TurnTheNormalSpeed();
    if (engine::SplineFollower* follower = followingController.Get()) {
        follower->Pause();
    }
}

void MoveParent::Update() {
    const LevelManager* manager = LevelManager::Instance();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    // The squad stands still before the start and after the finish, even if the follower itself
    // moves.
    if (level == nullptr || level->IsFinished() || level->state != Level::State::Started) {
        return;
    }
    const engine::SplineFollower* follower = followingController.Get();
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    if (follower == nullptr || settings == nullptr) {
        return;
    }
    // Once per frame, not scaled by the frame time.
    const float t = engine::Mathf::Clamp01(settings->relativeFollowDelay);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 own = transform.LocalPosition();
    const engine::Vector3 target = follower->GetTransform().LocalPosition();
    // Covers the fraction t of what is left: with t = 0.1 and a gap of 10 it moves 1, then 0.9,
    // nearing the target without overshooting. At 0 it never moves, at 1 it snaps. Both positions
    // are local, so they only match up if the two parents share a space.
    transform.SetLocalPosition(own + (target - own) * t);
}

void MoveParent::StartSplineMovement() {
    // A stop tween still pending would otherwise take the speed to 0 and pause the follower right
    // after this restart.
    _splineTween.Kill();
    if (engine::SplineFollower* follower = followingController.Get()) {
        follower->Play();
        // The stop tween leaves the speed at 0, so Play alone would not get the follower moving.
        follower->SetSpeed(_lastTargetSpeed);
    }
    if (RelativeFollower* steering = relativeFollower.Get()) {
        steering->ignoreTranslate = false;
    }
}

void MoveParent::StopMovement() {
    // 1. Steering off.
    if (RelativeFollower* steering = relativeFollower.Get()) {
        steering->ignoreTranslate = true;
    }
    // 2. A running stun never restarts the follower.
    _splineTween.Kill();
    // 3. Down to 0 at the tween system's next update, then pause.
    engine::SplineFollower* follower = followingController.Get();
    if (follower == nullptr) {
        return;
    }
    // Writes the follower's speed directly and not _lastTargetSpeed, so a later restart still
    // knows which speed to return to.
    _splineTween = engine::Tweens::To(
                       *follower, [follower] { return follower->Speed(); },
                       [follower](float speed) { follower->SetSpeed(speed); }, 0.0f, 0.0f)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([follower] { follower->Pause(); });
}

// The push back is a share of the whole track, not of the distance covered: with a length of 200,
// stunPower 5 and position 60, the target is 60 + 5 * (200 / -100) = 50.
void MoveParent::Stun() {
    engine::SplineFollower* follower = followingController.Get();
    const engine::Spline* spline = trackSpline.Get();
    // 1. Where the follower is, and how long the track is.
    const float position = follower != nullptr ? follower->Position() : 0.0f;
    // Without a spline the length counts as 0: the stun still takes stunDuration but pushes
    // nothing back.
    const float length = spline != nullptr ? spline->Length() : 0.0f;
    StopMovement();
    // 2. During a stun the follower is neither slowed nor paused: drop the stop tween.
    _splineTween.Kill();
    if (follower == nullptr) {
        return;
    }
    // 3. Push back by stunPower percent of the track, on the default ease.
    _splineTween = engine::Tweens::To(
                       *follower, [follower] { return follower->Position(); },
                       [follower](float distance) { follower->SetPosition(distance); },
                       position + stunPower * (length / -100.0f), stunDuration)
                       .OnComplete([this] { StartSplineMovement(); });
}

void MoveParent::TurnTheNormalSpeed() {
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    if (settings == nullptr) {
        return;
    }
    // The switch is read on each call, so a changed remote value takes effect the next time the
    // normal speed is asked for.
    _lastTargetSpeed = Settings::RemoteSwitch::IsOn() ? settings->remoteSpeed : settings->followerSpeed;
    SetSpeed(_lastTargetSpeed);
}

// Stored as well as applied, so a stop or stun that follows resumes at this speed and not at the
// normal one.
void MoveParent::FiverSpeed() {
    if (const Settings::GameSettings* settings = Settings::GameSettings::Current()) {
        _lastTargetSpeed = settings->fiverSpeed;
        SetSpeed(_lastTargetSpeed);
    }
}

void MoveParent::SlowlySpeed() {
    if (const Settings::GameSettings* settings = Settings::GameSettings::Current()) {
        _lastTargetSpeed = settings->slowlySpeed;
        SetSpeed(_lastTargetSpeed);
    }
}

// Plays at whatever speed was last set, the normal one from Awake if nothing has changed it.
// Steering is not touched here.
void MoveParent::OnLevelStart() {
    if (engine::SplineFollower* follower = followingController.Get()) {
        follower->Play();
    }
}

} // namespace Game::Scripts::Play
