/*
 * Turns the raw text that a back end's Find returns into strings and booleans, falling back to the
 * caller's default. Both getters record what they handed out, default or not, so a state dump
 * shows the values the game really used. HasKey and direct calls to Find leave no such record.
 */
#include "engine/services/IRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/Utf8.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative values, which bytes above 127 become
        // where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    // For " on\r\n" the text begins at 1 and its last kept character is at 2, so the length is 2 -
    // 1 + 1 = 2.
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

} // namespace

void IRemoteConfig::NoteRead(std::string_view key, std::string_view value) {
    // Reads repeat every frame for some keys: touch the map only when something changed.
    const auto found = _valuesRead.find(key);
    if (found == _valuesRead.end()) {
        _valuesRead.emplace(std::string(key), std::string(value));
    } else if (found->second != value) {
        found->second.assign(value);
    }
}

std::string IRemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Find(key);
    // An empty text under the key is still a value and wins over the default; only a missing key
    // gives the default.
    std::string result = value ? std::move(*value) : std::string(defaultValue);
    NoteRead(key, result);
    return result;
}

bool IRemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const std::optional<std::string> value = Find(key);
    if (!value) {
        NoteRead(key, defaultValue ? "true" : "false");
        return defaultValue;
    }
    if (const std::optional<bool> parsed = ParseBool(*value)) {
        NoteRead(key, *parsed ? "true" : "false");
        return *parsed;
    }
    NoteRead(key, defaultValue ? "true" : "false");
    // Key and value together identify a complaint. The same bad value read every frame warns once,
    // while a different bad value under that key warns again.
    std::string report(key);
    report += '\n';
    report += *value;
    if (_reportedBooleans.insert(report).second) {
        Log::Warning("engine.RemoteConfig",
                     "Remote value '" + Utf8::Printable(key) + "' = '" + Utf8::Printable(*value) +
                         "' is not a boolean; using the default " + (defaultValue ? "true" : "false"));
    }
    return defaultValue;
}

// Outer whitespace and letter case are ignored, so " YES " is true. Empty text matches no word and
// gives nothing, which GetBool treats as an unusable value.
std::optional<bool> IRemoteConfig::ParseBool(std::string_view text) {
    constexpr std::array<std::string_view, 4> Yes{"true", "1", "yes", "on"};
    constexpr std::array<std::string_view, 4> No{"false", "0", "no", "off"};
    const std::string_view trimmed = Trim(text);
    for (const std::string_view word : Yes) {
        if (EqualsIgnoringCase(trimmed, word)) {
            return true;
        }
    }
    for (const std::string_view word : No) {
        if (EqualsIgnoringCase(trimmed, word)) {
            return false;
        }
    }
    return std::nullopt;
}

} // namespace engine
