/*
 * Serves values from an in-memory map, so the inherited GetString and GetBool run their real logic
 * on what a test sets. Each Find counts as a lookup, hit or miss, and so does each HasKey.
 */
#include "engine/services/FakeRemoteConfig.h"

namespace engine {

std::optional<std::string> FakeRemoteConfig::Find(std::string_view key) {
    ++_lookups;
    const auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void FakeRemoteConfig::Set(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

void FakeRemoteConfig::Remove(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

} // namespace engine
