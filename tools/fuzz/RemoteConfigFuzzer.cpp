// Any bytes as remote_config.json: the file gives values or one warning, never a crash, and every
// value it gives is well-formed text a JSON reader may safely be handed.
#include "engine/core/Log.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/RemoteValueText.h"
#include "engine/storage/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Path() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gorvane-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern + "/remote_config.json";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(Path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::LogCapture quiet;
    engine::RemoteConfigFile file(Path(), true);
    for (const char* key : {"level_orders", "remote_is_active", "", "a"}) {
        if (const std::string* value = file.Find(key)) {
            if (!engine::Utf8::IsValid(*value) || value->find('\0') != std::string::npos ||
                engine::RemoteValueText::NestingDepth(*value) > engine::RemoteValueText::MaxNesting) {
                std::abort();
            }
        }
    }
    if (quiet.CountAt(engine::LogLevel::Error) != 0) {
        std::abort();
    }
    return 0;
}
