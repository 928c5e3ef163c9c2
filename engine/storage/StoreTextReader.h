#pragma once

#include <string_view>

namespace engine {

struct StoreDecodeResult;

// What a salvaging read of a store's text found besides its entries.
struct StoreTextScan {
    bool parsed = false;     // the JSON parser went through the whole text without an error
    bool complete = false;   // the top-level object closed
    int version = 0;         // the store's format version, 0 when the text names none
    bool sawSection = false; // a section this version reads
    bool sawForeign = false; // a top-level member this version does not read
};

// Reads a store's text for StoreCodec::Decode, salvaging what it can of a damaged one: it walks
// the text as a stream of JSON events and keeps every entry that ends before the text breaks off.
// An entry is committed only once the next key or the end of its section is seen, because a
// number cut short by truncation ("12" of "125") still reads as a number. Malformed entries are
// skipped and counted; the first fault found is the result's problem.
class StoreTextReader {
public:
    static StoreTextScan Read(std::string_view text, StoreDecodeResult& result);
};

} // namespace engine
