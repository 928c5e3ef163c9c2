#pragma once

#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Remote configuration: strings and booleans by key, with the caller's default when there is no
// value. Every call reads the sources afresh, so callers never cache. Values are untrusted: texts
// arrive as well-formed UTF-8 without NULs and without nesting deep enough to hurt a JSON reader.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // The value's text under the key, or nothing.
    virtual std::optional<std::string> Find(std::string_view key) = 0;

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // true/false, 1/0, yes/no, on/off in any case; anything else gives the default and one warning.
    bool GetBool(std::string_view key, bool defaultValue);
    bool HasKey(std::string_view key) { return Find(key).has_value(); }

    static std::optional<bool> ParseBool(std::string_view text);

    // Every key read through GetString or GetBool, with the value the caller got (for state dumps).
    const std::map<std::string, std::string, std::less<>>& ValuesRead() const { return _valuesRead; }

private:
    void NoteRead(std::string_view key, std::string_view value);

    std::set<std::string, std::less<>> _reportedBooleans;
    std::map<std::string, std::string, std::less<>> _valuesRead;
};

} // namespace engine
