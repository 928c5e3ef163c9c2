#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct ValueType;
} // namespace engine

namespace engine::detail {

class ValueReader;
struct PendingEntry;
struct ResolvedReference;

// The calls of a response list, for a ValueReader: checks each call's keys, resolves an asset
// target or argument at once and records a path inside the template for the loader; once those
// paths are resolved, it chooses each call's operation by the argument it is given and binds it.
class ResponseCallReader {
public:
    explicit ResponseCallReader(ValueReader& reader);

    // Reads a list of calls into the response list at `address`; false after recording an error.
    bool Read(const nlohmann::json& value, const ValueType& type, void* address, std::vector<uint32_t>& steps,
              std::string& label);
    // Chooses and binds the operation of every pending call the loader kept.
    void BindEntries(const std::vector<ResolvedReference>& resolved);

private:
    void BindEntry(PendingEntry& pending, const std::vector<ResolvedReference>& resolved);

    ValueReader& _reader;
};

} // namespace engine::detail
