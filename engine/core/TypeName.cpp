/*
 * Turns a type's mangled name into a readable dotted one and keeps the result, so each type is
 * demangled once and later calls cost one map lookup.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::string_view TypeName(const std::type_info& type) {
    // Entries are never erased or rewritten, which keeps views handed out earlier valid.
    static std::unordered_map<std::type_index, std::unique_ptr<std::string>> cache;
    auto it = cache.find(type);
    if (it != cache.end()) {
        return *it->second;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string raw = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates with malloc, so its buffer goes back through free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    // Copy with "::" as "." (an in-place replace trips a false -Wrestrict in GCC 12 at -O2).
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(raw[i]);
        }
    }
    auto stored = std::make_unique<std::string>(std::move(name));
    // Taken before the move: moving the pointer leaves the string where it is.
    const std::string_view view = *stored;
    cache.emplace(type, std::move(stored));
    return view;
}

} // namespace engine
