// Any bytes as a settings file (and, after the first NUL, as its backup): the store loads without
// crashing, a backup the file failed against is never overwritten, and once saved the store reads
// back clean with the value saved.
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path& Directory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gorvane-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return directory;
}

void Write(const std::string& path, std::string_view contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string Read(const std::string& path) {
    const engine::FileReadResult read = engine::FileLayer::ReadFile(path, 64u * 1024u * 1024u);
    return read.status == engine::FileReadStatus::Ok ? read.contents : std::string("<missing>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Directory(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    const std::string path = (Directory() / "settings.json").string();
    const std::string backup = engine::FileLayer::BackupPath(path);
    Write(path, input.substr(0, split));
    if (split != std::string_view::npos) {
        Write(backup, input.substr(split + 1));
    }

    engine::LogCapture quiet;
    {
        engine::SettingsStore store(path);
        const bool loadedClean = quiet.CountAt(engine::LogLevel::Warning) == 0;
        const std::string backupBefore = Read(backup);
        store.SetInt("fuzz.saved", 7);
        if (!store.Save()) {
            std::abort();
        }
        if (!loadedClean && Read(backup) != backupBefore) {
            std::abort(); // a file that failed to load replaced the backup
        }
    }
    quiet.Clear();
    const engine::SettingsStore reread(path);
    if (reread.GetInt("fuzz.saved") != 7 || quiet.CountAt(engine::LogLevel::Warning) != 0) {
        std::abort();
    }
    return 0;
}
