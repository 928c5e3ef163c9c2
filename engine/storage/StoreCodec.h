#pragma once

#include "engine/storage/StoreValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a store file holds beyond the sections this version reads: a newer version's sections and
// any other top-level member, each kept as its JSON text and written back untouched.
struct ForeignSections {
    int version = 0; // the file's format version, when it is newer than ours
    std::vector<std::pair<std::string, std::string>> members;

    bool operator==(const ForeignSections&) const = default;
};

struct StoreDecodeResult {
    StoreValues values;      // every entry that could be read, even from a damaged text
    bool intact = false;     // the whole text was read and every entry was well-formed
    bool notAStore = false;  // a whole JSON object, but with no version and none of the sections
    std::string problem;     // the first thing found wrong, for the warning
    int skippedEntries = 0;  // entries dropped because they were malformed
    ForeignSections foreign; // only read from an intact text
};

// The text form of a store: one JSON object with a section per kind of value, meant to be read
// (and if need be edited) by a person. Reading salvages every complete entry of a damaged text.
class StoreCodec {
public:
    static constexpr int FormatVersion = 1;
    // Deeper nesting is refused as damage rather than walked.
    static constexpr int MaxNesting = 32;

    static std::string Encode(const StoreValues& values, const ForeignSections& foreign = {});
    static StoreDecodeResult Decode(std::string_view text);
};

} // namespace engine
