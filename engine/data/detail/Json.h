#pragma once

// The JSON library, for the few files of this module that read or write JSON. Its header costs
// seconds of compile time per file: include it nowhere else.
#include <nlohmann/json.hpp>

namespace engine::detail {
using Json = nlohmann::json;
} // namespace engine::detail
