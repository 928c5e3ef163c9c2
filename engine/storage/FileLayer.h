#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a file looks like from outside; two equal stamps mean the file has not been rewritten.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

enum class FileReadStatus { Ok, Missing, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string contents;
    std::string error; // why the read failed, when it did
};

struct FileWriteResult {
    bool ok = false;
    std::string error;
};

// The only place that touches the file system for storage and services. A browser build replaces
// this one class (its .cpp) with a back end of its own; everything above it is portable.
class FileLayer {
public:
    // Reads a whole file. Files larger than maxBytes fail rather than being read in part.
    static FileReadResult ReadFile(const std::string& path, size_t maxBytes);

    // Durably replaces the file: writes path.tmp, flushes it to disk, renames it over the file and
    // flushes the directory, so a crash at any moment leaves either the old or the new file whole.
    // With keepBackup the file being replaced stays as path.bak.
    static FileWriteResult ReplaceFile(const std::string& path, std::string_view contents, bool keepBackup);

    // Appends without flushing to disk: cheap enough for a frame, at the price of losing the last
    // lines on a power cut.
    static FileWriteResult AppendToFile(const std::string& path, std::string_view text);

    static FileWriteResult CreateDirectories(const std::string& path);
    static FileStamp Stamp(const std::string& path);
    // The last byte of the file, or nothing when it is missing or empty.
    static std::optional<char> LastByte(const std::string& path);
    static bool RemoveFile(const std::string& path);
    // Renames a file, replacing what `to` named.
    static FileWriteResult RenameFile(const std::string& from, const std::string& to);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
    static std::string ParentDirectory(const std::string& path);
    static std::string Join(std::string_view directory, std::string_view name);
};

} // namespace engine
