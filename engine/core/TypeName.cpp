#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::string_view TypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<std::string>> cache;
    auto it = cache.find(type);
    if (it != cache.end()) {
        return *it->second;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    auto stored = std::make_unique<std::string>(std::move(name));
    const std::string_view view = *stored;
    cache.emplace(type, std::move(stored));
    return view;
}

} // namespace engine
