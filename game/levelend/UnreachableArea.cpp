/*
 * Turns a soldier's contact with the prize into a win. Start shows one of two models depending on
 * the remote switch. OnTriggerEnter filters the contact, latches _didDetect and then tells the
 * level end, the success panel and the level manager, in that order. The manager comes last
 * because its call saves and announces the win. OnLevelLoad clears the latch.
 */
#include "game/levelend/UnreachableArea.h"

#include "engine/physics/Collider.h"
#include "game/levelend/LevelEnd.h"
#include "game/levels/LevelManager.h"
#include "game/settings/RemoteSwitch.h"
#include "game/squad/Soldier.h"
#include "game/ui/LevelSucceededPanel.h"
#include "game/ui/MenuManager.h"

namespace Game::Scripts::Gorvane::LevelEndControllers {

void UnreachableArea::Declare(engine::TypeBuilder<UnreachableArea>& type) {
    type.Field("levelEnd", &UnreachableArea::levelEnd)
        .Field("models", &UnreachableArea::models)
        .Field("remoteModel", &UnreachableArea::remoteModel)
        .Operation("OnLevelLoad", &UnreachableArea::OnLevelLoad);
}

void UnreachableArea::Start() {
    // The two models are opposites: with the switch on, remoteModel shows and models hides. Either
    // reference may be empty.
    const bool remote = Settings::RemoteSwitch::IsOn();
    if (engine::GameObject* normal = models.Get()) {
        normal->SetActive(!remote);
    }
    if (engine::GameObject* alternative = remoteModel.Get()) {
        alternative->SetActive(remote);
    }
}

void UnreachableArea::OnLevelLoad() {
    _didDetect = false;
}

void UnreachableArea::OnTriggerEnter(engine::Collider& other) {
    // 1. Once per level, and only for a soldier of the squad.
    if (_didDetect) {
        return;
    }
    // Anything without a Soldier component, or a soldier not in the team, leaves the latch open
    // for a later contact.
    const auto* soldier = other.GetGameObject().GetComponent<Soldiers::Soldier>();
    if (soldier == nullptr || !soldier->AmIInTeam()) {
        return;
    }
    // 2. - 3.
    _didDetect = true;
    if (LevelEnd* end = levelEnd.Get()) {
        end->ReachedUnreachableModel();
    }
    // 4. The success panel shows the prize.
    if (UI::LevelSucceededPanel* panel =
            PlimsettGame::Managers::MenuManager::Instance()->LevelSucceededPanel()) {
        panel->ReachedUnreacheableModel();
    }
    // 5. The win stores the prize's progress with the level's in one save.
    LevelManagement::LevelManager::Instance()->SuccessCurrentLevel();
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
