#include "game/levelend/LevelEnd.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/core/DefaultKeys.h"
#include "game/levelend/BlockController.h"
#include "game/levels/LevelManager.h"
#include "game/play/CameraControl.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"

#include <algorithm>

namespace Game::Scripts::Gorvane::LevelEndControllers {

using PlimsettGame::Utilities::DefaultKeys;

void LevelEnd::Declare(engine::TypeBuilder<LevelEnd>& type) {
    type.Field("blockController", &LevelEnd::blockController)
        .Field("unreachableInfos", &LevelEnd::unreachableInfos)
        .Field("onLevelEndStart", &LevelEnd::onLevelEndStart)
        .Operation("OnLevelLoad", &LevelEnd::OnLevelLoad)
        .Operation("OnLevelStart", &LevelEnd::OnLevelStart)
        .Operation("InitializeUnreachableModel", &LevelEnd::InitializeUnreachableModel)
        .Operation("ReachedUnreachableModel", &LevelEnd::ReachedUnreachableModel);
}

void LevelEnd::OnLevelLoad() {
    _unreachableInfoIndex = engine::Services::Settings().GetInt(DefaultKeys::UnreachableModelKey, 0);
    InitializeUnreachableModel();
}

void LevelEnd::InitializeUnreachableModel() {
    // Past the last prize nothing is shown.
    for (size_t j = 0; j < unreachableInfos.size(); ++j) {
        if (engine::GameObject* model = unreachableInfos[j].model.Get()) {
            model->SetActive(static_cast<int>(j) == _unreachableInfoIndex);
        }
    }
}

void LevelEnd::OnLevelStart() {
    _levelEndDidStart = false;
    if (BlockController* wall = blockController.Get()) {
        wall->ActivateLevelEnd();
    }
}

void LevelEnd::OnTriggerEnter(engine::Collider& other) {
    // 1. Once per level, and only for a soldier of the squad.
    if (_levelEndDidStart) {
        return;
    }
    const auto* soldier = other.GetGameObject().GetComponent<Soldiers::Soldier>();
    if (soldier == nullptr || !soldier->AmIInTeam()) {
        return;
    }
    // 2.
    _levelEndDidStart = true;
    if (auto* channel = onLevelEndStart.Get()) {
        channel->Raise();
    }
    // 3.
    Play::CameraControl::Instance()->LevelEnd();
    // 4. The HUD's point for flying pickups, once the level-end view has settled.
    engine::Tweens::DelayedCall(0.6f,
                                [] {
                                    if (UI::GamePanel* panel =
                                            PlimsettGame::Managers::MenuManager::Instance()->GamePanel()) {
                                        panel->SetTargetPoint();
                                    }
                                })
        .SetRealTime()
        .SetTarget(*this);
}

void LevelEnd::ReachedUnreachableModel() {
    const auto* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    // The win is already stored without this prize; granting it now would store it apart.
    if (level != nullptr && level->state == LevelManagement::Level::State::Succeed) {
        return;
    }
    const int n = static_cast<int>(unreachableInfos.size());
    if (n < 2) {
        engine::Log::Error(TypeName(),
                           "The level end '" + GetGameObject().Name() + "' needs two prizes or more");
    }
    engine::SettingsStore& store = engine::Services::Settings();
    int i = _unreachableInfoIndex;
    // 1. Every prize but the last grants its own level; the last (and later) the second-to-last's.
    const int k = std::max(0, i < n - 1 ? i : n - 2);
    // 2. The stored level never goes down.
    if (k < n) {
        const int granted = unreachableInfos[static_cast<size_t>(k)].soldierIndex;
        // Compared with the level the squad is built at, its authored start level included.
        const TeamManagement* team = level != nullptr ? level->TeamManagement() : nullptr;
        const int stored = team != nullptr ? team->StoredSoldierLevel()
                                           : store.GetInt(DefaultKeys::SoldierLevelKey, granted);
        store.SetInt(DefaultKeys::SoldierLevelKey, std::max(stored, granted));
    }
    // 3. The next prize.
    i = std::max(0, i) + 1;
    _unreachableInfoIndex = i;
    store.SetInt(DefaultKeys::UnreachableModelKey, i);
    // 4. Saved with the win (LevelManager::SuccessCurrentLevel), or now when there is no level to win.
    if (level == nullptr) {
        store.Save();
    }
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
