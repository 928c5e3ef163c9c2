/*
 * Runs one block of the level-end wall, from receiving its value to breaking and paying out.
 * SetValue readies the block; a projectile goes through Hit and a direct call through TakeDamage,
 * and both lower the value in Shot, which calls Break at 0 or below. A soldier who touches a
 * standing block goes through RunInto and is lost without damaging it. The _broken flag links
 * these paths: Break sets it, SetValue clears it, and it keeps a block from paying twice.
 */
#include "game/levelend/LevelEndBlock.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/play/Money.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/ThrowObject.h"

#include <string>

namespace Game::Scripts::Gorvane::LevelEndControllers {

namespace {
// The effect pool's slot for hits on level-end blocks.
constexpr int BlockHitEffectSlot = 3;
} // namespace

void LevelEndBlock::Declare(engine::TypeBuilder<LevelEndBlock>& type) {
    type.Field("value", &LevelEndBlock::value)
        .Field("money", &LevelEndBlock::money)
        .Field("valueTextMesh", &LevelEndBlock::valueTextMesh)
        .Field("blockModel", &LevelEndBlock::blockModel)
        .Field("moneyObject", &LevelEndBlock::moneyObject)
        .Field("particlePoint", &LevelEndBlock::particlePoint)
        .Field("boxCollider", &LevelEndBlock::boxCollider)
        .Field("breakSound", &LevelEndBlock::breakSound)
        .Field("breakHaptic", &LevelEndBlock::breakHaptic)
        .Operation<int>("SetValue", &LevelEndBlock::SetValue)
        .Operation<float>("TakeDamage", &LevelEndBlock::TakeDamage)
        .Operation("ScaleFeedback", &LevelEndBlock::ScaleFeedback)
        .Operation<bool>("SetIgnoreShooting", &LevelEndBlock::SetIgnoreShooting);
}

void LevelEndBlock::Start() {
    // Taken once as the rest size, before any hit can have scaled the block.
    _initialScale = GetTransform().LocalScale();
}

// Undoes everything Break and SetIgnoreShooting changed, so the same block can serve again. A
// value of 0 does not break the block here; it stands until the first shot.
void LevelEndBlock::SetValue(int newValue) {
    value = newValue;
    _broken = false;
    if (engine::GameObject* model = blockModel.Get()) {
        model->SetActive(true);
    }
    if (engine::GameObject* reward = moneyObject.Get()) {
        reward->SetActive(true);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(true);
    }
    ShowValue();
    _ignoreShooting = false;
}

void LevelEndBlock::Shot(float damageValue) {
    // Two hits in one physics step, or a late hit, find the block already broken: it paid once.
    if (_broken) {
        return;
    }
    // The fraction of the damage is dropped: a value of 10 hit for 2.9 becomes 8, and damage below
    // 1 takes nothing off. The value may end below 0, as 3 hit for 5 gives -2, hence the test for
    // 0 or less.
    value -= static_cast<int>(damageValue);
    ShowValue();
    if (value <= 0) {
        Break();
    }
}

void LevelEndBlock::Break() {
    // Set before the reward and the sounds, so a hit arriving from any of those calls finds the
    // block already broken.
    _broken = true;
    if (engine::GameObject* model = blockModel.Get()) {
        model->SetActive(false);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (Play::Money* reward = money.Get()) {
        reward->GoToCurrency();
    }
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(breakSound);
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(breakHaptic);
}

// Does not look at the ignore flag, which only Hit checks.
void LevelEndBlock::TakeDamage(float damage) {
    Shot(damage);
    ScaleFeedback();
}

void LevelEndBlock::ScaleFeedback() {
    engine::Transform& transform = GetTransform();
    // A hit during the previous pulse would otherwise leave two tweens working on the same scale.
    engine::Tweens::Kill(transform);
    // The pulse is built on the stored rest size and not on the current one, so quick hits do not
    // make the block grow step by step. It swells to 1.25 times in 0.15 seconds and returns in
    // 0.125.
    const engine::Vector3 rest = _initialScale;
    engine::Tweens::Scale(transform, rest * 1.25f, 0.15f).OnComplete([&transform, rest] {
        engine::Tweens::Scale(transform, rest, 0.125f);
    });
}

void LevelEndBlock::SetIgnoreShooting(bool agr) {
    _ignoreShooting = agr;
}

void LevelEndBlock::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (auto* projectile = object.GetComponent<Soldiers::ThrowObject>()) {
        Hit(*projectile);
    }
    if (auto* soldier = object.GetComponent<Soldiers::Soldier>()) {
        RunInto(*soldier);
    }
}

// The ignore flag plays no part here: a standing block still stops soldiers after the win,
// although shots pass through it.
void LevelEndBlock::RunInto(Soldiers::Soldier& soldier) {
    // A broken block stands no more (its collider is off; this covers the step it broke in).
    if (_broken) {
        return;
    }
    // The soldier dies whether or not a team is found; only the removal from the squad needs a
    // current level.
    soldier.Dead();
    const LevelManagement::Level* level = LevelManagement::LevelManager::Instance()->CurrentLevel();
    if (TeamManagement* team = level != nullptr ? level->TeamManagement() : nullptr) {
        // Spent at the level end: the last one wins the level.
        team->RemoveSoldier(soldier, 3.0f, true);
    }
}

void LevelEndBlock::Hit(Soldiers::ThrowObject& projectile) {
    // 1. A won level's blocks, and broken ones, let shots fly on to the end of their flight.
    if (_ignoreShooting || _broken) {
        return;
    }
    // 2. The hit effect, just in front of the block's face.
    const float damage = projectile.GetDamage();
    // Damage and position are read while the projectile is still in flight, before it goes back to
    // its pool and may be reused.
    const engine::Vector3 hitPoint = projectile.GetTransform().Position();
    // An empty result from the pool costs only the effect; the hit still counts.
    if (engine::GameObject* effect =
            PlimsettGame::Managers::PoolManager::Instance()->Pop(BlockHitEffectSlot)) {
        engine::Transform& placed = effect->GetTransform();
        placed.SetParent(&GetTransform(), true);
        // Keeps the x and y of the hit but takes z from the block: a block at z 20 shows the
        // effect at 19.5. The world position is set after the parent, so it holds whatever the
        // block's own placement.
        placed.SetPosition(PlimsettGame::Utilities::Extensions::VectorExtensions::WithZ(
            hitPoint, GetTransform().Position().z - 0.5f));
    }
    // 3. The projectile ends here.
    projectile.KillFlight();
    // Flight and tweens are stopped before the push, so nothing left over moves the projectile
    // once it is pooled or handed out again.
    engine::Tweens::Kill(projectile.GetTransform());
    PlimsettGame::Managers::ItemPoolManager::Instance()->Push(projectile.type, projectile);
    // 4.
    Shot(damage);
    // Also runs after the breaking shot, which brings the scale back to rest for the next
    // SetValue.
    ScaleFeedback();
}

void LevelEndBlock::ShowValue() {
    if (engine::TextMesh* label = valueTextMesh.Get()) {
        label->SetText(std::to_string(value));
    }
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
