#pragma once

#include <string>
#include <vector>

namespace engine {

// One --remote KEY=VALUE flag.
struct RemoteOverride {
    std::string key;
    std::string value;

    bool operator==(const RemoteOverride&) const = default;
};

// What the host passes to the services, usually from its command line.
struct ServiceOptions {
    std::string dataDirectory;                   // --data-dir; empty: the user's data directory
    std::string remoteConfigFile;                // --remote-config FILE; empty: none
    std::vector<RemoteOverride> remoteOverrides; // --remote KEY=VALUE, in command-line order
};

} // namespace engine
