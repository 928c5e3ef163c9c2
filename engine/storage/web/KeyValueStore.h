#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A browser's persistent store of strings by key, seen as bytes. Every Set replaces the whole
// value at once: a reload or a closed tab finds either the old value or the new one.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False when the store refused the value (it is full, or the player switched storage off);
    // the previous value then stays.
    virtual bool Set(const std::string& key, std::string_view value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

} // namespace engine
