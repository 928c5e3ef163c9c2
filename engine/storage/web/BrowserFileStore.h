#pragma once

#include "engine/storage/FileLayer.h"
#include "engine/storage/web/KeyValueStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The player's files in a browser: each file under Root is one entry of the browser's persistent
// key-value storage, so the settings and save stores survive a reload, the back button and a
// closed tab. An entry is written whole at once, which gives the file layer's crash safety
// without temporary files; the backup is an entry of its own.
class BrowserFileStore {
public:
    // Paths below this folder persist; the browser's memory file system holds everything else.
    static constexpr std::string_view Root = "/persistent";
    // Appended files (logs) keep their newest lines within this size, so they never fill the
    // browser's few megabytes of storage that the stores need.
    static constexpr size_t MaxAppendedBytes = 64u * 1024u;

    explicit BrowserFileStore(KeyValueStore& storage) : _storage(storage) {}

    static bool Persists(std::string_view path);
    // The storage key of a file.
    static std::string Key(std::string_view path);

    FileReadResult Read(const std::string& path, size_t maxBytes) const;
    FileWriteResult Replace(const std::string& path, std::string_view contents, bool keepBackup);
    FileWriteResult Append(const std::string& path, std::string_view text);
    FileStamp Stamp(const std::string& path) const;
    std::optional<char> LastByte(const std::string& path) const;
    bool Remove(const std::string& path);
    // Copies the entry to its new key first, so a refused write leaves the old one in place.
    FileWriteResult Rename(const std::string& from, const std::string& to);

private:
    KeyValueStore& _storage;
};

} // namespace engine
