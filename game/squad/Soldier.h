#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/squad/SoldierState.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class Animator;
class GameObject;
} // namespace engine

namespace Game::Visuals {
class MaterialAsset;
class SkinnedModel;
} // namespace Game::Visuals

namespace Game::Scripts::Gorvane::Shooting {
class ShootMechanism;
}

namespace Game::Scripts::Gorvane::Soldiers {

// One soldier of the squad, or a recruit waiting at its gate: its state drives the animation
// and the gun; scripted runs take it to its slot, along the recruits' conveyor or to a waiting
// point; it dies with the dead material.
class Soldier final : public engine::Component {
public:
    int level = 0;
    std::string shotAnimKey = "Shoot";
    engine::Ref<engine::Animator> animator;
    float layerTransitionDuration = 0.2f;
    engine::Ref<Shooting::ShootMechanism> shootMechanism;
    float movementSpeed = 6.0f;
    float remoteSpeed = 6.0f;
    engine::Ref<engine::GameObject> levelBar;
    engine::Ref<engine::GameObject> mainSoldier;
    engine::Ref<Visuals::SkinnedModel> meshRenderer;
    engine::Ref<Visuals::MaterialAsset> deadMaterial;
    int skinIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> realModels;
    engine::Ref<engine::Animator> remoteModel;

    // State and animation.
    void UpdateSoldierState(SoldierState newState);
    SoldierState GetSoldierState() const { return _soldierState; }
    void AnimationLayerTransition(int targetWeight);
    void CheckShooting();
    void TPose();
    void OnLevelStart();
    void OnLevelSuccess();

    // Movement.
    void GoToTeamPoint(bool startShooting);
    void GoToMiniArea();
    void GoToLevelEnd();
    void OnReachSpline();

    void Dead();
    void Initialize();

    int GetLevel() const { return level; }
    float GetDamage() const;
    float GetExtraRate() const;
    float GetExtraRange() const;
    void JoinTheTeam() { _amIInTeam = true; }
    bool AmIInTeam() const { return _amIInTeam; }
    void YouAreaMainSoldier() { _iAmMainSoldier = true; }
    bool IsItMainSoldier() const { return _iAmMainSoldier; }
    bool DidDead() const { return _didDead; }
    void EnableIndicator();
    void DisableIndicator();
    void EnableLevelBar();
    void DisableLevelBar();

    // The running scripted movement, if any.
    bool IsMoving() const { return _movenetSequnece.IsActive(); }

    void Awake() override;
    void Start() override;
    // A recruit reaching a waiting area takes a waiting point there.
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::TypeBuilder<Soldier>& type);

private:
    float Speed() const;
    void ApplyBoughtUpgrades();
    void SetLayerWeight(float weight) const;

    SoldierState _soldierState = SoldierState::Idle;
    engine::Tween _layerTransitionTween;
    float _layerTransitionFloat = 0.0f;
    bool _amIInTeam = false;
    bool _iAmMainSoldier = false;
    bool _didDead = false;
    engine::Sequence _movenetSequnece;
};

} // namespace Game::Scripts::Gorvane::Soldiers
