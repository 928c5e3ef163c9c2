/*
 * Drives one soldier through a small set of states and scripted runs. UpdateSoldierState is the
 * hub: it stores the state, then brings the animator, the upper-body layer and the gun into line
 * with it, and the runs call it as they begin or end. A recruit passes from GoToMiniArea to
 * GoToLevelEnd and is destroyed when the ride ends, unless OnTriggerEnter diverts it to a waiting
 * point. The runs share one sequence handle, so each kills the previous run before storing its
 * own. Team membership makes OnTriggerEnter ignore waiting areas and lets OnLevelStart begin the
 * shooting.
 */
#include "game/squad/Soldier.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"
#include "game/settings/GameSettings.h"
#include "game/settings/RemoteSwitch.h"
#include "game/squad/MiniArea.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/TravelTime.h"
#include "game/visuals/MaterialAsset.h"
#include "game/visuals/SkinnedModel.h"

#include <algorithm>
#include <cmath>

namespace Game::Scripts::Gorvane::Soldiers {

namespace {

using Settings::GameSettings;
using Settings::RemoteSwitch;

// An unset reference is skipped, so a soldier without an animator or alternative model still goes
// through its state logic.
void Trigger(const engine::Ref<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetTrigger(name);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* found = object.Get()) {
        found->SetActive(active);
    }
}

// The level the soldier plays in is over (won or lost): nothing starts running any more.
bool LevelIsOver() {
    // With no manager or no current level the answer is false, so a missing level does not keep a
    // soldier from starting.
    const auto* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* current = manager != nullptr ? manager->CurrentLevel() : nullptr;
    return current != nullptr && current->IsFinished();
}

} // namespace

void Soldier::Declare(engine::TypeBuilder<Soldier>& type) {
    type.Field("level", &Soldier::level)
        .Field("shotAnimKey", &Soldier::shotAnimKey)
        .Field("animator", &Soldier::animator)
        .Field("layerTransitionDuration", &Soldier::layerTransitionDuration)
        .Field("shootMechanism", &Soldier::shootMechanism)
        .Field("movementSpeed", &Soldier::movementSpeed, SpeedRule)
        .Field("remoteSpeed", &Soldier::remoteSpeed, SpeedRule)
        .Field("levelBar", &Soldier::levelBar)
        .Field("mainSoldier", &Soldier::mainSoldier)
        .Field("meshRenderer", &Soldier::meshRenderer)
        .Field("deadMaterial", &Soldier::deadMaterial)
        .Field("skinIndex", &Soldier::skinIndex)
        .Field("realModels", &Soldier::realModels)
        .Field("remoteModel", &Soldier::remoteModel)
        .Operation("OnLevelStart", &Soldier::OnLevelStart)
        .Operation("OnLevelSuccess", &Soldier::OnLevelSuccess)
        .Operation("TPose", &Soldier::TPose)
        .Operation("GoToMiniArea", &Soldier::GoToMiniArea)
        .Operation("Dead", &Soldier::Dead);
}

void Soldier::Awake() {
    // One reading of the switch decides both halves, so the real parts and the alternative model
    // get opposite settings whatever the template had active.
    const bool remote = RemoteSwitch::IsOn();
    for (const engine::Ref<engine::GameObject>& part : realModels) {
        SetActive(part, !remote);
    }
    if (engine::Animator* alternative = remoteModel.Get()) {
        alternative->GetGameObject().SetActive(remote);
    }
}

void Soldier::Start() {
    UpdateSoldierState(SoldierState::Idle);
}

// Triggers and gun calls happen only on a real change, so asking for Shoot twice does not restart
// the gun. A caller that needs a restart has to pass through another state first, as OnLevelStart
// does.
void Soldier::UpdateSoldierState(SoldierState newState) {
    // 1. Asking for the current state again changes nothing.
    if (newState == _soldierState) {
        return;
    }
    // 2. Store it.
    _soldierState = newState;
    // 3. The pose: the upper-body layer holds the gun up only while shooting.
    if (newState == SoldierState::Shoot) {
        AnimationLayerTransition(1);
        // The shooting trigger is a field, so it can differ between soldiers; the other states
        // take theirs from SoldierStateName.
        Trigger(animator, shotAnimKey);
    } else {
        AnimationLayerTransition(0);
        Trigger(animator, SoldierStateName(newState));
    }
    // 4. The gun follows the state.
    CheckShooting();
    // 5. The alternative model only idles or runs.
    if (RemoteSwitch::IsOn()) {
        Trigger(remoteModel, newState == SoldierState::Idle ? "Idle" : "Run");
    }
}

void Soldier::SetLayerWeight(float weight) const {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetLayerWeight(1, weight);
    }
}

void Soldier::AnimationLayerTransition(int targetWeight) {
    // Every fade starts from 0, so a fade to 0 drops the layer at its first update.
    _layerTransitionTween.Kill(false);
    // The reset follows the kill, so the old fade can no longer write to the float the new one
    // starts from.
    _layerTransitionFloat = 0.0f;
    _layerTransitionTween = engine::Tweens::To(
        *this, [this] { return _layerTransitionFloat; },
        [this](float value) {
            _layerTransitionFloat = value;
            SetLayerWeight(value);
        },
        static_cast<float>(targetWeight), layerTransitionDuration);
}

// Works from the stored state, so UpdateSoldierState calls it only after storing the new one. Any
// state other than Shoot stops the gun.
void Soldier::CheckShooting() {
    Shooting::ShootMechanism* gun = shootMechanism.Get();
    if (gun == nullptr) {
        return;
    }
    if (_soldierState == SoldierState::Shoot) {
        gun->StartShooting();
    } else {
        gun->StopShooting();
    }
}

// Only the pose changes here, not the stored state. Asking for that same state afterwards is
// ignored, so a different state is needed to trigger another pose.
void Soldier::TPose() {
    Trigger(animator, "TPose");
    if (RemoteSwitch::IsOn()) {
        Trigger(remoteModel, "Idle");
    }
}

void Soldier::OnLevelStart() {
    if (!_amIInTeam || LevelIsOver()) {
        return;
    }
    // Passing through Running makes the Shoot request a real change even for a soldier that is
    // already shooting, so the gun gets a stop and then a fresh start.
    UpdateSoldierState(SoldierState::Running);
    UpdateSoldierState(SoldierState::Shoot);
}

void Soldier::OnLevelSuccess() {
    // A dead soldier must keep its fall; the Idle trigger would pull the body out of it.
    if (!_didDead) {
        UpdateSoldierState(SoldierState::Idle);
    }
}

float Soldier::Speed() const {
    return RemoteSwitch::IsOn() ? remoteSpeed : movementSpeed;
}

// Turns the bought steps into amounts for the gun: a rateMultiply of 0.5 at step 4 passes 2.0 to
// UpdateRate. Without a gun or settings nothing is applied.
void Soldier::ApplyBoughtUpgrades() {
    Shooting::ShootMechanism* gun = shootMechanism.Get();
    const GameSettings* settings = GameSettings::Current();
    if (gun == nullptr || settings == nullptr) {
        return;
    }
    const auto* upgrades = Incrementals::IncrementalManager::Instance();
    gun->UpdateRate(settings->rateMultiply * static_cast<float>(upgrades->rateStep));
    gun->UpdateRange(settings->rangeMultiply * static_cast<float>(upgrades->rangeStep));
}

void Soldier::Initialize() {
    // A recruit is left out here because it gets its upgrades in GoToMiniArea, once it leaves the
    // gate.
    if (_amIInTeam) {
        ApplyBoughtUpgrades();
    }
}

// Runs to the parent's origin, so the soldier must already hang under its slot or waiting point
// when this is called.
void Soldier::GoToTeamPoint(bool startShooting) {
    // 1. Off it runs.
    UpdateSoldierState(SoldierState::Running);
    engine::Transform& transform = GetTransform();
    // 2. The heading from the angle between the offset to the new parent and +x.
    const engine::Vector3 p = transform.LocalPosition();
    const float length = p.Magnitude();
    float angle = 0.0f;
    // A soldier already at the origin has no direction, and dividing by its length would give NaN.
    // The clamp keeps a quotient rounded just past 1 inside the range acos accepts.
    if (length >= 1e-15f) {
        angle = std::acos(std::clamp(p.x / length, -1.0f, 1.0f)) * 57.29578f;
    }
    // The arc cosine covers only 0 to 180 degrees, so the sign of y picks the other half: 30
    // becomes 330 when y is negative.
    const float heading = p.y < 0.0f ? 360.0f - angle : angle;
    // 3. How far and how fast.
    const engine::Transform* parent = transform.Parent();
    // Measured in world space, because under a scaled parent the local length would differ from
    // the ground actually covered. Without a parent the two are the same.
    const float distance =
        parent != nullptr ? (transform.Position() - parent->Position()).Magnitude() : length;
    const float duration = TravelTime(distance, Speed());
    // 4. Turn, run there, straighten up.
    _movenetSequnece.Kill(false);
    engine::Sequence run = engine::Tweens::CreateSequence();
    // The turn is the heading less 90 degrees: a local offset of (3, 0, 0) has angle 0 and gives a
    // yaw of -90, while (-3, 0, 0) has angle 180 and gives 90.
    run.Append(engine::Tweens::Rotate(transform, engine::Vector3{0.0f, heading - 90.0f, 0.0f}, 0.1f))
        .Append(engine::Tweens::LocalMove(transform, engine::Vector3::Zero(), duration))
        .Append(engine::Tweens::LocalRotate(transform, engine::Vector3::Zero(), 0.25f))
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        // 5. Arrived.
        .OnComplete([this, startShooting] {
            UpdateSoldierState(startShooting ? SoldierState::Shoot : SoldierState::Idle);
        });
    _movenetSequnece = run;
}

void Soldier::GoToMiniArea() {
    // 1. The gate's label goes; the bought upgrades apply now.
    DisableLevelBar();
    ApplyBoughtUpgrades();
    // 2. The recruit belongs to the level from here on.
    engine::Transform& transform = GetTransform();
    const auto* manager = LevelManagement::LevelManager::Instance();
    if (LevelManagement::Level* current = manager != nullptr ? manager->CurrentLevel() : nullptr) {
        transform.SetParent(&current->GetTransform(), true);
    }
    // 3. Where the conveyor runs.
    const GameSettings* settings = GameSettings::Current();
    // Without settings the conveyor is taken to lie at x = 0.
    const float conveyor = settings != nullptr ? settings->conveyorPosition : 0.0f;
    const float x = transform.Position().x;
    // 4. Down to the ground, face the conveyor, run to it. The conveyor may lie on either side of
    // the gate: the recruit turns toward it and covers the distance at its speed.
    const float heading = conveyor <= x ? 270.0f : 90.0f;
    _movenetSequnece.Kill(false);
    engine::Sequence leave = engine::Tweens::CreateSequence();
    // From x = 3 to a conveyor at -2, the heading is 270 and the run covers 5 units. Running
    // begins with the sideways move, so the drop and the turn still play in the previous state.
    leave.Append(engine::Tweens::MoveY(transform, 0.0f, 0.05f))
        .Append(engine::Tweens::Rotate(transform, engine::Vector3{0.0f, heading, 0.0f}, 0.1f))
        .Append(engine::Tweens::MoveX(transform, conveyor, TravelTime(std::fabs(x - conveyor), Speed()))
                    .OnStart([this] { UpdateSoldierState(SoldierState::Running); }))
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        // 5. Then ride it.
        .OnComplete([this] { GoToLevelEnd(); });
    _movenetSequnece = leave;
}

void Soldier::OnTriggerEnter(engine::Collider& other) {
    if (_amIInTeam) {
        return; // squad members pass waiting areas by
    }
    MiniArea* area = other.GetGameObject().GetComponent<MiniArea>();
    engine::Transform* point = area != nullptr ? area->GetWaitingPoint(*this) : nullptr;
    if (point == nullptr) {
        return; // no area, or it already holds this recruit: the ride goes on
    }
    engine::Transform& transform = GetTransform();
    // The old movement has to end before the parent changes, or it would go on pulling the recruit
    // toward the conveyor's end. The new parent must be set before GoToTeamPoint, which measures
    // its run from it.
    engine::Tweens::Kill(transform);
    transform.SetParent(point, true);
    // False makes the recruit stand idle on arrival instead of shooting.
    GoToTeamPoint(false);
}

void Soldier::GoToLevelEnd() {
    engine::Transform& transform = GetTransform();
    // 1. Whatever moved it stops.
    engine::Tweens::Kill(transform);
    _movenetSequnece.Kill(false);
    // 2. The ride's length, taken now.
    const GameSettings* settings = GameSettings::Current();
    // Without settings the end is the recruit's own z, so the ride has no length and the recruit
    // is removed right after the turn.
    const float endPoint = settings != nullptr ? settings->endPoint : transform.Position().z;
    const float duration = TravelTime(endPoint - transform.Position().z, Speed());
    // 3. Face the track, ride to its end, vanish there.
    engine::Sequence ride = engine::Tweens::CreateSequence();
    ride.Append(engine::Tweens::Rotate(transform, engine::Vector3::Zero(), 0.1f))
        .Append(engine::Tweens::MoveZ(transform, endPoint, duration))
        .SetTarget(*this)
        .OnComplete([this] { OnReachSpline(); });
    _movenetSequnece = ride;
}

// Ends the recruit's life: the tweens on its transform are killed first so that none is left
// driving a destroyed object.
void Soldier::OnReachSpline() {
    engine::Tweens::Kill(GetTransform());
    engine::Object::Destroy(&GetGameObject());
}

void Soldier::Dead() {
    // 1. Once only.
    if (_didDead) {
        return;
    }
    // OnLevelSuccess reads this flag to leave the body alone, and SoldierSlot reads it through
    // DidDead so that a soldier killed in mid-spin is not replaced by a living one.
    _didDead = true;
    // 2. The gun comes down; the fall may carry the body.
    AnimationLayerTransition(0);
    if (engine::Animator* playing = animator.Get()) {
        playing->SetApplyRootMotion(true);
    }
    // 3. The dead material.
    Visuals::SkinnedModel* model = meshRenderer.Get();
    const Visuals::MaterialAsset* dead = deadMaterial.Get();
    // The swap needs both the model and the material; if either is missing the body keeps its look
    // and still falls.
    if (model != nullptr && dead != nullptr) {
        model->SetMaterial(skinIndex, dead->Shared());
    }
    // 4. The fall.
    Trigger(animator, "Dead");
    if (RemoteSwitch::IsOn()) {
        Trigger(remoteModel, "Idle");
    }
}

float Soldier::GetDamage() const {
    const Shooting::ShootMechanism* gun = shootMechanism.Get();
    return gun != nullptr ? gun->damage : 0.0f;
}

// SoldierSlot reads this and GetExtraRange before it removes the old soldier, then hands both to
// the replacement's gun. Without a gun there is no gain to carry, hence 0.
float Soldier::GetExtraRate() const {
    const Shooting::ShootMechanism* gun = shootMechanism.Get();
    return gun != nullptr ? gun->GetRateDifference() : 0.0f;
}

float Soldier::GetExtraRange() const {
    const Shooting::ShootMechanism* gun = shootMechanism.Get();
    return gun != nullptr ? gun->GetRangeDifference() : 0.0f;
}

// Shows the marker only. The main-soldier flag is set separately by YouAreaMainSoldier, so a
// caller that wants both makes both calls, as SoldierSlot does after a spin.
void Soldier::EnableIndicator() {
    SetActive(mainSoldier, true);
}
void Soldier::DisableIndicator() {
    SetActive(mainSoldier, false);
}
void Soldier::EnableLevelBar() {
    SetActive(levelBar, true);
}
void Soldier::DisableLevelBar() {
    SetActive(levelBar, false);
}

} // namespace Game::Scripts::Gorvane::Soldiers
