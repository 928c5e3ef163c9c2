#pragma once

#include "engine/storage/web/KeyValueStore.h"

namespace engine {

// The page's window.localStorage. Values hold one byte per character, so any bytes round-trip;
// a store the player switched off reads as empty and refuses every write.
class LocalStorage final : public KeyValueStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, std::string_view value) override;
    void Remove(const std::string& key) override;
};

} // namespace engine
