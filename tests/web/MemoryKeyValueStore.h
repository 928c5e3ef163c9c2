#pragma once

#include "engine/storage/web/KeyValueStore.h"

#include <map>
#include <string>

namespace engine::test {

// A browser's key-value storage in memory, which can be told to refuse writes as a full one does.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        const auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, std::string_view value) override {
        if (refuseWrites || (refuseKey.has_value() && key == *refuseKey)) {
            return false;
        }
        entries[key] = std::string(value);
        return true;
    }
    void Remove(const std::string& key) override { entries.erase(key); }

    std::map<std::string, std::string> entries;
    bool refuseWrites = false;
    std::optional<std::string> refuseKey;
};

} // namespace engine::test
