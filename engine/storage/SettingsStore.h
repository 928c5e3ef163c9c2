#pragma once

#include "engine/storage/ValueStore.h"

#include <string>
#include <string_view>

namespace engine {

// The player's settings: ints, floats and strings by key. Changes stay in memory until Save.
class SettingsStore {
public:
    // Memory only: nothing is read or written.
    SettingsStore() = default;
    // Loads the file now; a missing file is a first run, a damaged one is repaired from its backup.
    explicit SettingsStore(std::string filePath);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value) { _values.Assign(key, value); }
    void SetFloat(std::string_view key, float value) { _values.Assign(key, value); }
    void SetString(std::string_view key, const std::string& value) { _values.Assign(key, value); }

    bool HasKey(std::string_view key) const { return _values.HasKey(key); }
    void DeleteKey(std::string_view key) { _values.DeleteKey(key); }
    void DeleteAll() { _values.DeleteAll(); }

    // Writes every setting to disk; false (with an error logged) when that failed.
    bool Save() { return _values.Save(); }

    bool HasUnsavedChanges() const { return _values.HasUnsavedChanges(); }
    bool IsPersistent() const { return _values.IsPersistent(); }
    const std::string& FilePath() const { return _values.FilePath(); }
    const StoreValues& Values() const { return _values.Values(); }

private:
    ValueStore _values;
};

} // namespace engine
