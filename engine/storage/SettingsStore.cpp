/*
 * Looks up settings by key and type in the values held in memory, handing back the caller's
 * default when Find yields null, so callers need no HasKey check first.
 */
#include "engine/storage/SettingsStore.h"

#include <utility>

namespace engine {

SettingsStore::SettingsStore(std::string filePath) : _values(std::move(filePath), "Settings") {}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = _values.Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = _values.Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = _values.Find<std::string>(key);
    // Returns an owned string, so later changes to the store cannot reach it.
    return value != nullptr ? *value : std::string(defaultValue);
}

} // namespace engine
