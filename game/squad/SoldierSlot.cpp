#include "game/squad/SoldierSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "framework/utilities/NumberExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/settings/GameSettings.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"

#include <cmath>

namespace Game::Scripts::Gorvane {

namespace {

using PlimsettGame::Utilities::Extensions::NumberExtensions;

LevelManagement::Level* CurrentLevel() {
    const auto* manager = LevelManagement::LevelManager::Instance();
    return manager != nullptr ? manager->CurrentLevel() : nullptr;
}

TeamManagement* Squad() {
    LevelManagement::Level* level = CurrentLevel();
    return level != nullptr ? level->TeamManagement() : nullptr;
}

bool LevelIsOver() {
    const LevelManagement::Level* level = CurrentLevel();
    return level != nullptr && level->IsFinished();
}

} // namespace

void SoldierSlot::Declare(engine::TypeBuilder<SoldierSlot>& type) {
    type.Field("evolveParticle", &SoldierSlot::evolveParticle)
        .Field("evolveDuration", &SoldierSlot::evolveDuration)
        .Field("movementRange", &SoldierSlot::movementRange)
        .Operation("EvolveSoldier", &SoldierSlot::EvolveSoldier)
        .Operation("OnLevelEndStart", &SoldierSlot::OnLevelEndStart);
}

void SoldierSlot::EvolveSoldier() {
    // 1. Only an occupied slot, and only while the level is still being played.
    Soldiers::Soldier* old = _soldier.Get();
    if (old == nullptr || LevelIsOver() || _spin.IsActive()) {
        return;
    }
    if (engine::ParticleBurst* particle = evolveParticle.Get()) {
        particle->Play();
    }
    // 2. What the new soldier takes over; the old one stands still while it spins.
    const int level = old->GetLevel();
    const float extraRate = old->GetExtraRate();
    const float extraRange = old->GetExtraRange();
    const bool main = old->IsItMainSoldier();
    old->UpdateSoldierState(Soldiers::SoldierState::Idle);
    // 3. Half a turn.
    engine::Ref<Soldiers::Soldier> before = old;
    _spin = engine::Tweens::LocalRotate(GetTransform(), engine::Vector3{0.0f, 180.0f, 0.0f},
                                        evolveDuration * 0.5f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, before, level, extraRate, extraRange, main] {
                    SwapSoldier(before.Get(), level, extraRate, extraRange, main);
                });
}

void SoldierSlot::SwapSoldier(Soldiers::Soldier* old, int level, float extraRate, float extraRange,
                              bool main) {
    TeamManagement* squad = Squad();
    // A soldier that died (or left the squad) during the first half is not brought back, and a
    // finished level keeps its squad as it is.
    const bool gone = old == nullptr || old->DidDead() || squad == nullptr || !squad->Contains(*old);
    if (gone || LevelIsOver()) {
        _spin = engine::Tweens::LocalRotate(GetTransform(), engine::Vector3::Zero(), evolveDuration * 0.5f)
                    .SetEase(engine::Ease::Linear);
        return;
    }
    // 4. The old soldier goes at once; one level up (the top level stays the top) takes its place.
    squad->RemoveSoldier(*old, 0.0f, false);
    Soldiers::Soldier* made = squad->AddSoldier(level + 1, GetTransform());
    _soldier = made;
    engine::Ref<Soldiers::Soldier> after = made;
    _spin = engine::Tweens::LocalRotate(GetTransform(), engine::Vector3{0.0f, 359.0f, 0.0f},
                                        evolveDuration * 0.5f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, after, extraRate, extraRange, main] {
                    FinishSpin(after.Get(), extraRate, extraRange, main);
                });
}

void SoldierSlot::FinishSpin(Soldiers::Soldier* made, float extraRate, float extraRange, bool main) {
    // 5. Straight again, with the gate gains carried over; then it runs and shoots.
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    if (made == nullptr) {
        return;
    }
    made->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    if (Shooting::ShootMechanism* gun = made->shootMechanism.Get()) {
        gun->UpdateRate(extraRate);
        gun->UpdateRange(extraRange);
    }
    if (main) {
        made->YouAreaMainSoldier();
        made->EnableIndicator();
    }
    made->OnLevelStart();
}

void SoldierSlot::Update() {
    if (!_soldier || _inLevelEnd) {
        return;
    }
    const engine::Transform* parent = GetTransform().Parent();
    if (parent == nullptr) {
        return;
    }
    // How far the squad is from the track's centre line; near the edge the slot closes in.
    const float distance = std::fabs(parent->Position().x);
    if (distance < 2.0f) {
        return;
    }
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    const float edge = settings != nullptr ? std::fabs(settings->playerTransformClamp.y) : distance;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    const float x = NumberExtensions::Remap(distance, 2.0f, edge, movementRange.x, movementRange.y, false);
    if (x != local.x) {
        transform.SetLocalPosition({x, local.y, local.z});
    }
}

void SoldierSlot::OnLevelEndStart() {
    _inLevelEnd = true;
    _slide.Kill(false);
    _slide = engine::Tweens::LocalMoveX(GetTransform(), movementRange.y, 0.25f).SetEase(engine::Ease::Linear);
}

} // namespace Game::Scripts::Gorvane
