#pragma once

#include "engine/core/Vector3.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One stored value. A key holds one value of one kind; writing another kind replaces it.
using StoreValue = std::variant<int, float, std::string, std::vector<int>, Vector3>;

// Every value of a store by key. Lookups take a string_view without building a string.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

} // namespace engine
