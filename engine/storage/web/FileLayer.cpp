// The browser's file layer: files under BrowserFileStore::Root live in the page's persistent
// storage, everything else (the packed content, a fetched remote configuration) in emscripten's
// memory file system, which lasts as long as the page.
#include "engine/storage/FileLayer.h"

#include "engine/storage/web/BrowserFileStore.h"
#include "engine/storage/web/LocalStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

BrowserFileStore& PersistentFiles() {
    // Both are views of the page's storage and hold nothing of their own.
    static LocalStorage storage;
    // Holds a reference to the storage above, which must therefore be declared first: statics are
    // built in order and destroyed in reverse.
    static BrowserFileStore files(storage);
    return files;
}

// Closes the file on every early return. The result of fclose is dropped here, so code that writes
// has to close the file itself to learn of an error.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Takes the error as a value, so that a caller can save errno before its cleanup calls overwrite
// it.
FileWriteResult Failure(std::string_view what, const std::string& path, int error) {
    return {false, std::string(what) + " '" + path + "': " + std::strerror(error)};
}

FileWriteResult WriteMemoryFile(const std::string& path, std::string_view contents, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) {
        return Failure("cannot open", path, errno);
    }
    if (std::fwrite(contents.data(), 1, contents.size(), file.get()) != contents.size()) {
        return Failure("cannot write", path, errno);
    }
    // Buffered bytes may reach the file only on closing, so a failed write can first show here.
    // Releasing the pointer before the call keeps the deleter from closing the file a second time.
    if (std::fclose(file.release()) != 0) {
        return Failure("cannot write", path, errno);
    }
    return {true, {}};
}

} // namespace

FileReadResult FileLayer::ReadFile(const std::string& path, size_t maxBytes) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().Read(path, maxBytes);
    }
    FileReadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only ENOENT means that the file is missing; any other error is a failure with a text, so
        // a caller can tell a first run from an unreadable file.
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        if (result.status == FileReadStatus::Failed) {
            result.error = "cannot open '" + path + "': " + std::strerror(errno);
        }
        return result;
    }
    // Set ahead of the checks so that each early return below reports a failure; only a complete
    // read changes it to Ok.
    result.status = FileReadStatus::Failed;
    if (!S_ISREG(info.st_mode)) {
        result.error = "'" + path + "' is not a regular file";
        return result;
    }
    // Checked before the file is opened and the buffer sized, so the limit also bounds the memory
    // used.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = "cannot open '" + path + "': " + std::strerror(errno);
        return result;
    }
    result.contents.resize(static_cast<size_t>(info.st_size));
    // The buffer has the size that stat reported, so a shorter read is an error and the partial
    // contents are dropped.
    if (std::fread(result.contents.data(), 1, result.contents.size(), file.get()) != result.contents.size()) {
        result.error = "cannot read '" + path + "'";
        result.contents.clear();
        return result;
    }
    result.status = FileReadStatus::Ok;
    return result;
}

FileWriteResult FileLayer::ReplaceFile(const std::string& path, std::string_view contents, bool keepBackup) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().Replace(path, contents, keepBackup);
    }
    // The new contents are first written in full under a temporary name. The file at the path is
    // not touched until that has succeeded, so a failed write leaves it as it was.
    const std::string temporary = TemporaryPath(path);
    FileWriteResult result = WriteMemoryFile(temporary, contents, "wb");
    if (!result.ok) {
        ::unlink(temporary.c_str());
        return result;
    }
    // The access test lets a first save through, when there is no file to back up yet.
    if (keepBackup && ::access(path.c_str(), F_OK) == 0 &&
        std::rename(path.c_str(), BackupPath(path).c_str()) != 0) {
        // Saved first, because unlink may change errno before the message is built.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot keep a backup of", path, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace", path, error);
    }
    return {true, {}};
}

FileWriteResult FileLayer::AppendToFile(const std::string& path, std::string_view text) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().Append(path, text);
    }
    // Mode "ab" creates a missing file and otherwise writes at its end, directly and without a
    // temporary file.
    return WriteMemoryFile(path, text, "ab");
}

FileWriteResult FileLayer::CreateDirectories(const std::string& path) {
    // The root is named separately because Persists accepts only paths below it.
    if (path.empty() || path == BrowserFileStore::Root || BrowserFileStore::Persists(path)) {
        return {true, {}}; // folders in the browser's storage are only part of the keys
    }
    std::string partial;
    size_t position = 0;
    // Creates one level in each round: "a/b" makes "a", moves on to position 2, makes "a/b" and
    // stops at position 4. A leading slash gives an empty first part, which is skipped.
    while (position <= path.size()) {
        const size_t slash = path.find('/', position);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        partial.assign(path, 0, end);
        position = end + 1;
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return Failure("cannot create the directory", partial, errno);
        }
    }
    struct stat info {};
    // EEXIST was accepted above, and mkdir also reports it when a regular file has that name, so
    // the final path is checked to be a directory.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return {false, "'" + path + "' is not a directory"};
    }
    return {true, {}};
}

FileStamp FileLayer::Stamp(const std::string& path) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().Stamp(path);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {true, static_cast<uint64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

std::optional<char> FileLayer::LastByte(const std::string& path) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().LastByte(path);
    }
    File file(std::fopen(path.c_str(), "rb"));
    // Seeking to one byte before the end fails on an empty file, so that case gives no byte, just
    // as a missing file does.
    if (!file || std::fseek(file.get(), -1, SEEK_END) != 0) {
        return std::nullopt;
    }
    const int byte = std::fgetc(file.get());
    // Compared as an int, since a byte of 0xFF cast to char first could look like EOF.
    if (byte == EOF) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

bool FileLayer::RemoveFile(const std::string& path) {
    if (BrowserFileStore::Persists(path)) {
        return PersistentFiles().Remove(path);
    }
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

FileWriteResult FileLayer::RenameFile(const std::string& from, const std::string& to) {
    if (BrowserFileStore::Persists(from) && BrowserFileStore::Persists(to)) {
        return PersistentFiles().Rename(from, to);
    }
    // The two sides are separate stores and std::rename sees only the memory file system, so a
    // mixed pair is refused and both files stay as they are.
    if (BrowserFileStore::Persists(from) || BrowserFileStore::Persists(to)) {
        return {false, "cannot rename '" + from + "' between the page's storage and memory"};
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return Failure("cannot rename", from, errno);
    }
    return {true, {}};
}

} // namespace engine
