#include "game/levelend/UnreachableArea.h"

#include "game/levelend/LevelEnd.h"
#include "game/settings/RemoteSwitch.h"

namespace Game::Scripts::Gorvane::LevelEndControllers {

void UnreachableArea::Declare(engine::TypeBuilder<UnreachableArea>& type) {
    type.Field("levelEnd", &UnreachableArea::levelEnd)
        .Field("models", &UnreachableArea::models)
        .Field("remoteModel", &UnreachableArea::remoteModel)
        .Operation("OnLevelLoad", &UnreachableArea::OnLevelLoad);
}

void UnreachableArea::Start() {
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

} // namespace Game::Scripts::Gorvane::LevelEndControllers
