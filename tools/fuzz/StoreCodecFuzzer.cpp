// Any text through the store codec: decoding never crashes, and whatever decodes whole encodes to
// a text that decodes whole to the same encoding again.
#include "engine/storage/StoreCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::StoreDecodeResult decoded = engine::StoreCodec::Decode(text);
    if (!decoded.intact) {
        return 0;
    }
    const std::string encoded = engine::StoreCodec::Encode(decoded.values, decoded.foreign);
    const engine::StoreDecodeResult again = engine::StoreCodec::Decode(encoded);
    if (!again.intact || engine::StoreCodec::Encode(again.values, again.foreign) != encoded) {
        std::abort();
    }
    return 0;
}
