#pragma once

#include "engine/storage/StoreValue.h"

#include <string>
#include <string_view>

namespace engine {

struct StoreDecodeResult {
    StoreValues values;     // every entry that could be read, even from a damaged text
    bool intact = false;    // the whole text was read and every entry was well-formed
    std::string problem;    // the first thing found wrong, for the warning
    int skippedEntries = 0; // entries dropped because they were malformed
};

// The text form of a store: one JSON object with a section per kind of value, meant to be read
// (and if need be edited) by a person. Reading salvages every complete entry of a damaged text.
class StoreCodec {
public:
    static constexpr int FormatVersion = 1;

    static std::string Encode(const StoreValues& values);
    static StoreDecodeResult Decode(std::string_view text);
};

} // namespace engine
