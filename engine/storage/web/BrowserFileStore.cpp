/*
 * Offers file operations on top of a key-value storage, with one entry for each file. A path
 * becomes a storage key through a fixed prefix, and every operation works on the entry's whole
 * contents, since the storage can only get, set or remove complete values. Changes therefore read
 * the entry, build the new contents in memory and write them back with a single Set, whose refusal
 * is turned into an error text by Refused.
 */
#include "engine/storage/web/BrowserFileStore.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view KeyPrefix = "gorvane-file:";

FileWriteResult Refused(const std::string& path) {
    return {false, "the browser refused to store '" + path + "' (its storage is full or switched off)"};
}

// Stands in for the modification time, which the browser does not keep: equal contents give
// equal stamps, any rewrite with other contents a different one.
int64_t ContentHash(std::string_view contents) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : contents) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Dropping the lowest bit keeps the value within the positive range of int64_t.
    return static_cast<int64_t>(hash >> 1);
}

} // namespace

bool BrowserFileStore::Persists(std::string_view path) {
    // The size test makes the index below valid and asks for a name after the slash:
    // "/persistent/a" persists, while "/persistent/" and "/persistently/a" do not.
    return path.size() > Root.size() + 1 && path.compare(0, Root.size(), Root) == 0 &&
           path[Root.size()] == '/';
}

std::string BrowserFileStore::Key(std::string_view path) {
    std::string key(KeyPrefix);
    key += path;
    return key;
}

FileReadResult BrowserFileStore::Read(const std::string& path, size_t maxBytes) const {
    FileReadResult result;
    std::optional<std::string> contents = _storage.Get(Key(path));
    if (!contents) {
        result.status = FileReadStatus::Missing;
        return result;
    }
    if (contents->size() > maxBytes) {
        result.status = FileReadStatus::Failed;
        result.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    result.status = FileReadStatus::Ok;
    result.contents = std::move(*contents);
    return result;
}

FileWriteResult BrowserFileStore::Replace(const std::string& path, std::string_view contents,
                                          bool keepBackup) {
    const std::string key = Key(path);
    if (keepBackup) {
        if (const std::optional<std::string> current = _storage.Get(key)) {
            // The backup is written before the new contents, so a refusal here returns with the
            // current entry untouched. A file that does not exist yet has nothing to back up.
            if (!_storage.Set(Key(FileLayer::BackupPath(path)), *current)) {
                return {false, "cannot keep a backup of '" + path + "': " + Refused(path).error};
            }
        }
    }
    if (!_storage.Set(key, contents)) {
        return Refused(path);
    }
    return {true, {}};
}

FileWriteResult BrowserFileStore::Append(const std::string& path, std::string_view text) {
    const std::string key = Key(path);
    // A missing file counts as empty, so appending creates it.
    std::string contents = _storage.Get(key).value_or(std::string());
    contents += text;
    if (contents.size() > MaxAppendedBytes) {
        // Drop the oldest whole lines; a single line longer than the limit keeps its end.
        size_t cut = contents.size() - MaxAppendedBytes;
        // With 65636 bytes and a limit of 65536, the cut starts at 100; a line end at 130 moves it
        // to 131 and leaves 65505 bytes. A line end in the very last position is passed over,
        // because cutting after it would leave nothing.
        const size_t lineEnd = contents.find('\n', cut);
        if (lineEnd != std::string::npos && lineEnd + 1 < contents.size()) {
            cut = lineEnd + 1;
        }
        contents.erase(0, cut);
    }
    if (!_storage.Set(key, contents)) {
        return Refused(path);
    }
    return {true, {}};
}

FileStamp BrowserFileStore::Stamp(const std::string& path) const {
    const std::optional<std::string> contents = _storage.Get(Key(path));
    if (!contents) {
        return {};
    }
    // The hash needs the full contents, so each stamp costs a read of the whole entry.
    return {true, contents->size(), ContentHash(*contents)};
}

std::optional<char> BrowserFileStore::LastByte(const std::string& path) const {
    const std::optional<std::string> contents = _storage.Get(Key(path));
    // A missing file and an empty one give the same answer.
    if (!contents || contents->empty()) {
        return std::nullopt;
    }
    return contents->back();
}

bool BrowserFileStore::Remove(const std::string& path) {
    _storage.Remove(Key(path));
    return true;
}

FileWriteResult BrowserFileStore::Rename(const std::string& from, const std::string& to) {
    const std::optional<std::string> contents = _storage.Get(Key(from));
    if (!contents) {
        return {false, "cannot rename '" + from + "': it does not exist"};
    }
    if (!_storage.Set(Key(to), *contents)) {
        return Refused(to);
    }
    _storage.Remove(Key(from));
    return {true, {}};
}

} // namespace engine
