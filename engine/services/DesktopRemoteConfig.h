#pragma once

#include "engine/services/IRemoteConfig.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/ServiceOptions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Remote configuration on the desktop. In rising precedence: remote_config.json in the data
// directory (standing in for a fetched configuration), the file named by --remote-config, and
// the --remote KEY=VALUE flags.
class DesktopRemoteConfig final : public IRemoteConfig {
public:
    // An empty commandLineFile means there is none.
    DesktopRemoteConfig(std::string fetchedFile, std::string commandLineFile,
                        const std::vector<RemoteOverride>& overrides);

    std::optional<std::string> Find(std::string_view key) override;

    static constexpr std::string_view FetchedFileName = "remote_config.json";

private:
    RemoteConfigFile _fetched;
    std::optional<RemoteConfigFile> _commandLineFile;
    std::map<std::string, std::string, std::less<>> _overrides;
};

} // namespace engine
