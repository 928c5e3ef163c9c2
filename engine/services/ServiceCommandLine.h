#pragma once

#include "engine/services/ServiceOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the services' flags from a command line and leaves every other argument to the host:
//   --data-dir DIR         where the player's files live
//   --remote-config FILE   remote values from a JSON file, over the data directory's remote_config.json
//   --remote KEY=VALUE     one remote value, over both files (repeatable)
// Each flag also takes the --flag=value form.
class ServiceCommandLine {
public:
    struct Result {
        ServiceOptions options;
        std::vector<std::string> remaining; // arguments that are not the services' own, in order
        std::vector<std::string> errors;    // one message per malformed flag

        bool Ok() const { return errors.empty(); }
    };

    static Result Parse(const std::vector<std::string>& arguments);
    // argv[0], the program, is skipped.
    static Result Parse(int argc, const char* const* argv);
    // "KEY=VALUE" split at the first '='; the key must not be empty.
    static std::optional<RemoteOverride> ParseRemoteFlag(std::string_view text, std::string& error);

    static constexpr std::string_view Usage =
        "  --data-dir DIR          directory for settings, saves, analytics and remote_config.json\n"
        "  --remote-config FILE    JSON object of remote configuration values\n"
        "  --remote KEY=VALUE      one remote configuration value (repeatable; wins over the files)\n";
};

} // namespace engine
