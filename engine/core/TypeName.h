#pragma once

#include <string_view>
#include <typeinfo>

namespace engine {

// The full type name with namespaces joined by '.', as log lines name their writer
// ("PlimsettGame.Managers.LevelManager"). Cached per type; the view stays valid.
std::string_view TypeName(const std::type_info& type);

template <typename T>
std::string_view TypeNameOf() {
    return TypeName(typeid(T));
}

} // namespace engine
