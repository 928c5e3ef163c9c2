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
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

} // namespace

std::string IRemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Find(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool IRemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const std::optional<std::string> value = Find(key);
    if (!value) {
        return defaultValue;
    }
    if (const std::optional<bool> parsed = ParseBool(*value)) {
        return *parsed;
    }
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
