#pragma once

#include "engine/storage/StoreFile.h"
#include "engine/storage/StoreValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The keyed values shared by the settings store and the save store, with the optional file that
// keeps them. Without a file the values live in memory only (tests, or a host with no storage).
class ValueStore {
public:
    ValueStore() = default;
    ValueStore(std::string path, std::string label);

    template <typename T>
    const T* Find(std::string_view key) const {
        const auto it = _values.find(key);
        return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Stores the value under the key, replacing a value of another kind. Keys and texts must be
    // well-formed UTF-8 to survive the file; others are refused with a warning.
    template <typename T>
    void Assign(std::string_view key, const T& value) {
        if (!Accepts(key, value)) {
            return;
        }
        const auto it = _values.find(key);
        if (it == _values.end()) {
            _values.emplace(std::string(key), value);
            _dirty = true;
            return;
        }
        if (T* current = std::get_if<T>(&it->second)) {
            if (!(*current == value)) {
                *current = value; // reuses the stored list's or text's capacity
                _dirty = true;
            }
            return;
        }
        it->second = value;
        _dirty = true;
    }

    bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values to the file; true when they are safely there (always, without a file).
    bool Save();

    bool HasUnsavedChanges() const { return _dirty; }
    bool IsPersistent() const { return _file.has_value(); }
    const std::string& FilePath() const;
    const StoreValues& Values() const { return _values; }

private:
    bool AcceptsKey(std::string_view key) const;
    template <typename T>
    bool Accepts(std::string_view key, const T& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return AcceptsKey(key) && AcceptsText(key, value);
        } else {
            return AcceptsKey(key);
        }
    }
    bool AcceptsText(std::string_view key, std::string_view text) const;

    StoreValues _values;
    std::optional<StoreFile> _file;
    std::string _label = "Store";
    bool _dirty = false;
};

} // namespace engine
