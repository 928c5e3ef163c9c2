/*
 * Binds the tuning asset's fields to the names they are declared under and chooses which editor
 * access code is in force. Other classes read the fields directly from the current settings, but
 * the access code should be read through EditorPassword, since the field holds just the authored
 * value.
 */
#include "game/settings/GameSettings.h"

#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"

#include <optional>

namespace Game::Settings {

void GameSettings::Declare(engine::TypeBuilder<GameSettings>& type) {
    // remoteActive is just the default that RemoteSwitch falls back on, so reading the field does
    // not tell whether the variant is on.
    type.Field("playerTransformClamp", &GameSettings::playerTransformClamp)
        .Field("followerSpeed", &GameSettings::followerSpeed)
        .Field("remoteSpeed", &GameSettings::remoteSpeed)
        .Field("fiverSpeed", &GameSettings::fiverSpeed)
        .Field("slowlySpeed", &GameSettings::slowlySpeed)
        .Field("relativeFollowDelay", &GameSettings::relativeFollowDelay)
        .Field("relativeSwipeSensibility", &GameSettings::relativeSwipeSensibility)
        .Field("relativeSwipeDeadZone", &GameSettings::relativeSwipeDeadZone)
        .Field("conveyorPosition", &GameSettings::conveyorPosition)
        .Field("rateMultiply", &GameSettings::rateMultiply)
        .Field("minRate", &GameSettings::minRate)
        .Field("maxRate", &GameSettings::maxRate)
        .Field("rangeMultiply", &GameSettings::rangeMultiply)
        .Field("minRange", &GameSettings::minRange)
        .Field("maxRange", &GameSettings::maxRange)
        .Field("incomeMultiply", &GameSettings::incomeMultiply)
        .Field("endPoint", &GameSettings::endPoint)
        .Field("remoteActive", &GameSettings::remoteActive)
        .Field("editorPassword", &GameSettings::editorPassword);
}

std::string GameSettings::EditorPassword() const {
    // Find, not GetString: the values that GetString reads are listed in state dumps.
    const std::optional<std::string> remote = engine::Services::RemoteConfig().Find(EditorPasswordRemoteKey);
    // An empty remote value counts as none, so the remote side can replace the authored code but
    // not blank it.
    return remote && !remote->empty() ? *remote : editorPassword;
}

} // namespace Game::Settings
