/*
 * Asks the remote config for the switch on every call, passing the authored flag as the default.
 */
#include "game/settings/RemoteSwitch.h"

#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"
#include "game/settings/GameSettings.h"

namespace Game::Settings {

bool RemoteSwitch::IsOn() {
    const GameSettings* settings = GameSettings::Current();
    // Without settings the default is off.
    const bool fallback = settings != nullptr && settings->remoteActive;
    return engine::Services::RemoteConfig().GetBool(Key, fallback);
}

} // namespace Game::Settings
