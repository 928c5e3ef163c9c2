/*
 * Turns collected amounts into soldier levels that last for the current level. OnLevelLoad takes
 * the saved index and empties the count; UpdateCannons derives pictures, captions and the needed
 * amount from that index, and FillBar animates towards the resulting share.
 * IncreaseCollectedAmount may raise the index and then runs the same two steps, in that order
 * because TargetFill reads the amount UpdateCannons sets. Separately, SetTargetPoint and
 * GetFillPoint keep a marker at the bar's spot in the world for flying blocks to aim at.
 */
#include "game/ui/CollectibleFillArea.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/DefaultKeys.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/utilities/NumberExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/TeamManagement.h"

namespace Game::Scripts::UI {

namespace {

LevelManagement::Level* CurrentLevel() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    return levels != nullptr ? levels->CurrentLevel() : nullptr;
}

engine::Transform* CameraTarget() {
    const LevelManagement::Level* level = CurrentLevel();
    Play::PlayerFollower* follower = level != nullptr ? level->PlayerFollower() : nullptr;
    return follower != nullptr ? &follower->GetTransform() : nullptr;
}

} // namespace

void CollectibleFillArea::Declare(engine::TypeBuilder<CollectibleFillArea>& type) {
    type.Field("soldierDatabase", &CollectibleFillArea::soldierDatabase)
        .Field("itemPoint", &CollectibleFillArea::itemPoint)
        .Field("upgradeEvent", &CollectibleFillArea::upgradeEvent)
        .Field("currentSoldierImage", &CollectibleFillArea::currentSoldierImage)
        .Field("targetSoldierImage", &CollectibleFillArea::targetSoldierImage)
        .Field("currentSoldierLevelText", &CollectibleFillArea::currentSoldierLevelText)
        .Field("targetSoldierLevelText", &CollectibleFillArea::targetSoldierLevelText)
        .Field("soldierFillImage", &CollectibleFillArea::soldierFillImage)
        .Field("upgradeSoundIndex", &CollectibleFillArea::upgradeSoundIndex)
        .Operation("OnLevelLoad", &CollectibleFillArea::OnLevelLoad)
        .Operation("OnLevelStart", &CollectibleFillArea::OnLevelStart)
        .Operation("UpdateCannons", &CollectibleFillArea::UpdateCannons)
        .Operation("FillBar", &CollectibleFillArea::FillBar)
        .Operation("SetTargetPoint", &CollectibleFillArea::SetTargetPoint)
        .Operation<int>("IncreaseCollectedAmount", &CollectibleFillArea::IncreaseCollectedAmount)
        .Operation("ScaleFeedback", &CollectibleFillArea::ScaleFeedback);
}

void CollectibleFillArea::Start() {
    // Taken once here, this is the fixed size that ScaleFeedback grows from and returns to.
    _initialScale = GetTransform().LocalScale();
    // Every level's picture loaded now, not in the frame a collectible fills the bar.
    if (const Gorvane::SoldierDatabase* database = soldierDatabase.Get()) {
        for (int row = 0; row < database->Count(); ++row) {
            database->GetImage(row);
        }
    }
    OnLevelLoad();
}

// The index falls back to 0 when nothing is saved. Upgrades won during play change only the field,
// so loading a level returns to the saved index. The count and the needed amount must both be
// fresh before FillBar computes its target.
void CollectibleFillArea::OnLevelLoad() {
    _currentSoldierIndex =
        engine::Services::Settings().GetInt(PlimsettGame::Utilities::DefaultKeys::SoldierLevelKey, 0);
    _collectedAmount = 0;
    UpdateCannons();
    FillBar();
}

// Derives what is shown from the zero-based index. With index 0 the captions read LEVEL 1 and
// LEVEL 2, and the needed amount comes from row 1. Without a database the pictures stay as they
// are and the needed amount becomes 0.
void CollectibleFillArea::UpdateCannons() {
    const int i = _currentSoldierIndex;
    const Gorvane::SoldierDatabase* database = soldierDatabase.Get();
    // 1. The two pictures.
    if (database != nullptr) {
        if (engine::ui::Image* current = currentSoldierImage.Get()) {
            current->SetSprite(database->GetImage(i));
        }
        if (engine::ui::Image* target = targetSoldierImage.Get()) {
            target->SetSprite(database->GetImage(i + 1));
        }
    }
    // 2. The two captions.
    if (engine::ui::Label* current = currentSoldierLevelText.Get()) {
        current->SetText(LevelCaption + std::to_string(i + 1));
    }
    if (engine::ui::Label* target = targetSoldierLevelText.Get()) {
        target->SetText(LevelCaption + std::to_string(i + 2));
    }
    // 3. The row of the level the bar leads to.
    _neededCollectibleAmount = database != nullptr ? database->GetNeededCollectibleAmount(i + 1) : 0;
}

// Maps the count linearly onto the range 0 to 1: 5 collected of 20 needed gives 0.25.
float CollectibleFillArea::TargetFill() const {
    // A row that needs nothing is full at once, never a division by zero.
    if (_neededCollectibleAmount <= 0) {
        return 1.0f;
    }
    return PlimsettGame::Utilities::Extensions::NumberExtensions::Remap(
        static_cast<float>(_collectedAmount), 0.0f, static_cast<float>(_neededCollectibleAmount), 0.0f, 1.0f);
}

void CollectibleFillArea::FillBar() {
    engine::ui::Image* bar = soldierFillImage.Get();
    if (bar == nullptr) {
        return;
    }
    // An earlier fill may still be running after quick pickups; it is stopped so that two tweens
    // do not drive the same bar.
    engine::Tweens::Kill(*bar);
    engine::ui::UiTweens::FillAmount(*bar, TargetFill(), 0.25f).SetEase(engine::Ease::Linear);
}

// At most one level is gained per call. With 8 collected, 10 needed and an amount of 5, the sum 13
// reaches the goal, the index goes up by one and the count restarts at 0, losing the 3 left over.
// A needed amount of 0 makes any non-negative amount upgrade at once.
void CollectibleFillArea::IncreaseCollectedAmount(int amount) {
    // 1.
    _collectedAmount += amount;
    // 2. A full bar: the squad evolves once, the surplus is dropped.
    if (_collectedAmount >= _neededCollectibleAmount) {
        _currentSoldierIndex += 1;
        _collectedAmount = 0;
        if (auto* channel = upgradeEvent.Get()) {
            channel->Raise();
        }
        PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
            PlimsettGame::Managers::HapticType::Success);
        if (upgradeSoundIndex >= 0) {
            PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(upgradeSoundIndex);
        }
        if (LevelManagement::Level* level = CurrentLevel()) {
            if (Gorvane::TeamManagement* team = level->TeamManagement()) {
                team->UpdateSoldierTemporarily();
            }
        }
    }
    // 3.
    ScaleFeedback();
    // Loads the next row's goal before the bar is redrawn. After an upgrade the bar runs back down
    // to 0, unless the new row needs nothing.
    UpdateCannons();
    FillBar();
}

// Grows to 1.15 times the resting scale in 0.05 seconds, then returns in 0.035. The flag is
// cleared only when the second tween completes, so calls made in between do nothing.
void CollectibleFillArea::ScaleFeedback() {
    if (_inScaleProcess) {
        return; // dropped, not queued
    }
    _inScaleProcess = true;
    engine::Transform& self = GetTransform();
    engine::Transform* target = &self;
    const engine::Vector3 rest = _initialScale;
    engine::Tweens::Scale(self, _initialScale * 1.15f, 0.05f).OnComplete([this, target, rest] {
        engine::Tweens::Scale(*target, rest, 0.035f).OnComplete([this] { _inScaleProcess = false; });
    });
}

void CollectibleFillArea::OnLevelStart() {
    engine::Tweens::DelayedCall(TargetPointDelay, [this] { SetTargetPoint(); })
        .SetRealTime()
        .SetTarget(*this);
}

// Reuses the marker while it lives. Without a spot or a camera it is not moved, but it is still
// parented to the camera target.
void CollectibleFillArea::SetTargetPoint() {
    // 1. Made again once the previous level took it along.
    if (!_targetPoint) {
        _targetPoint = &engine::GameObject::Create("collectible_item")->GetTransform();
    }
    engine::Transform* point = _targetPoint.Get();
    // 2.-3. The bar's spot on screen, 10 units in front of the camera.
    const engine::Camera* camera = engine::Camera::Main();
    if (const engine::Transform* spot = itemPoint.Get(); spot != nullptr && camera != nullptr) {
        const engine::Vector3 screen = spot->Position();
        point->SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, TargetDistance}));
    }
    // 4. Riding along with the camera target.
    if (engine::Transform* follower = CameraTarget()) {
        point->SetParent(follower, true);
    }
}

engine::Vector3 CollectibleFillArea::GetFillPoint() {
    if (!_targetPoint) {
        SetTargetPoint(); // a block that flies before the delayed placement finds the bar all the same
    }
    const engine::Transform* point = _targetPoint.Get();
    const engine::Transform* follower = CameraTarget();
    if (point == nullptr) {
        return engine::Vector3::Zero();
    }
    // With a follower the result is in its local space, otherwise it is a world position, so the
    // caller has to read it accordingly.
    return follower != nullptr ? follower->InverseTransformPoint(point->Position()) : point->Position();
}

} // namespace Game::Scripts::UI
