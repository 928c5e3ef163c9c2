#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the player's files live on this machine.
class DataDirectory {
public:
    // The override when one is given (the host's --data-dir), else $XDG_DATA_HOME/gorvane when that
    // is an absolute path, else ~/.local/share/gorvane.
    static std::string Resolve(std::string_view overrideDirectory);
    static constexpr std::string_view ApplicationFolder = "gorvane";
};

} // namespace engine
