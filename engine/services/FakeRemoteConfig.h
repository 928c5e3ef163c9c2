#pragma once

#include "engine/services/IRemoteConfig.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Test double: values set by the test, and a count of lookups to show that callers read afresh.
class FakeRemoteConfig final : public IRemoteConfig {
public:
    std::optional<std::string> Find(std::string_view key) override;

    void Set(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value) { Set(key, value ? "true" : "false"); }
    void Remove(std::string_view key);
    void Clear() { _values.clear(); }
    int LookupCount() const { return _lookups; }

private:
    std::map<std::string, std::string, std::less<>> _values;
    int _lookups = 0;
};

} // namespace engine
