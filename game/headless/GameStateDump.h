#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::Headless {

// A JSON picture of the running game for checks without a person: both stores, the current level,
// time, the analytics sent, the remote values read and the declared fields of live components
// (only the named types when `typeFilter` is not empty).
class GameStateDump {
public:
    static std::string Build(const std::vector<std::string>& typeFilter = {});
    static bool Write(const std::string& path, const std::vector<std::string>& typeFilter,
                      std::string& error);
    // "A,B" -> {"A", "B"}.
    static std::vector<std::string> ParseFilter(std::string_view text);
};

} // namespace Game::Headless
