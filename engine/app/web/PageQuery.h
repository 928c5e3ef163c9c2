#pragma once

#include "engine/services/ServiceOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The page address's query (?Key=Value&...): each parameter is one remote configuration value,
// as --remote KEY=VALUE is on the desktop, and wins over the configuration file next to the page.
class PageQuery {
public:
    // `query` with or without its leading '?'. Parameters without a name are skipped; a name
    // without '=' has an empty value. Later parameters win, as later flags do.
    static std::vector<RemoteOverride> RemoteOverrides(std::string_view query);
    // Percent-decoding as forms encode: "%41" is 'A', '+' is a space; a malformed escape stays as
    // it was written.
    static std::string Decode(std::string_view text);
};

} // namespace engine
