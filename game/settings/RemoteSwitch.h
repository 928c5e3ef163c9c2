#pragma once

#include <string_view>

namespace Game::Settings {

// The remote variant switch: the remote boolean "remote_is_active", defaulting to
// GameSettings.remoteActive. Read afresh at every use; never cache it.
class RemoteSwitch {
public:
    static constexpr std::string_view Key = "remote_is_active";
    static bool IsOn();
};

} // namespace Game::Settings
