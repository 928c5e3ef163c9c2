/*
 * Reads, replaces, appends to and inspects files through POSIX calls, reporting failures in return
 * values. Descriptor closes files on early returns, and WriteAll is the write loop behind both
 * ReplaceFile and AppendToFile. ReplaceFile fills a temporary file beside the target, rotates the
 * backup if asked, renames the new file into place and syncs the directory, and its guarantees
 * rest on that order. Temporary names are fixed for each path, so a path should have one writer at
 * a time.
 */
#include "engine/storage/FileLayer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine {

namespace {

// Takes the error number as a value, because a cleanup call or the building of the text may
// overwrite errno.
std::string ErrorText(std::string_view what, const std::string& path, int error) {
    std::string text(what);
    text += " '";
    text += path;
    text += "': ";
    text += std::strerror(error);
    return text;
}

FileWriteResult Failure(std::string_view what, const std::string& path, int error) {
    return {false, ErrorText(what, path, error)};
}

// Owns a file descriptor so that every early return closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // Two owners would close the same descriptor twice, so copying is off.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closing can report a deferred write error, so callers that wrote check it.
    int Close() {
        const int result = ::close(_fd);
        // Forgotten even when close failed: on Linux the number is already released and may soon
        // belong to another file.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// On false, errno still holds the reason, so callers must read it before any other call.
bool WriteAll(int fd, std::string_view data) {
    size_t written = 0;
    while (written < data.size()) {
        // write may accept only part of the data. If it takes 4 of 10 bytes, the next round offers
        // the remaining 6 from offset 4.
        const ssize_t count = ::write(fd, data.data() + written, data.size() - written);
        if (count < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

// Makes a rename inside the directory last through a power cut. It is best effort: the file
// already has its new name by then, so errors are not reported.
void SyncDirectory(const std::string& directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

// The current file becomes the backup. A hard link keeps the file itself in place until the new
// one is renamed over it; file systems without links fall back to moving it aside.
bool RotateBackup(const std::string& path) {
    const std::string backup = FileLayer::BackupPath(path);
    // link fails when its target exists, so the link is made under a temporary name, cleared of
    // leftovers first, and then renamed over the old backup in one step.
    const std::string backupTemporary = backup + ".tmp";
    ::unlink(backupTemporary.c_str());
    if (::link(path.c_str(), backupTemporary.c_str()) == 0) {
        return ::rename(backupTemporary.c_str(), backup.c_str()) == 0;
    }
    // After this move `path` names nothing until the caller's rename puts the new file there.
    return ::rename(path.c_str(), backup.c_str()) == 0;
}

} // namespace

FileReadResult FileLayer::ReadFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    // Non-blocking, so that a FIFO or a device put in a file's place cannot hang the open; the
    // kind is checked right after, on what was opened.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen()) {
        // Only ENOENT counts as missing. Other errors, such as a denied permission, are failures,
        // so callers can tell an absent file from an unreadable one.
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        if (result.status == FileReadStatus::Failed) {
            result.error = ErrorText("cannot open", path, errno);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::Failed;
        result.error = "'" + path + "' is not a regular file";
        return result;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.status = FileReadStatus::Failed;
        result.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    result.contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = FileReadStatus::Failed;
            result.error = ErrorText("cannot read", path, errno);
            result.contents.clear();
            return result;
        }
        if (count == 0) {
            break;
        }
        // The file may have grown since fstat, so the limit is checked again for each chunk. With
        // a limit of 10000, a second full chunk would make 16384 bytes and fails; exactly maxBytes
        // is still accepted.
        if (result.contents.size() + static_cast<size_t>(count) > maxBytes) {
            result.status = FileReadStatus::Failed;
            result.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
            result.contents.clear();
            return result;
        }
        result.contents.append(buffer, static_cast<size_t>(count));
    }
    result.status = FileReadStatus::Ok;
    return result;
}

FileWriteResult FileLayer::ReplaceFile(const std::string& path, std::string_view contents, bool keepBackup) {
    // It sits in the target's directory because rename works only within one file system. A
    // leftover from an interrupted run is truncated by the open.
    const std::string temporary = TemporaryPath(path);
    {
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd.IsOpen()) {
            return Failure("cannot create", temporary, errno);
        }
        if (!WriteAll(fd.Get(), contents)) {
            // Saved first, because unlink may change errno.
            const int error = errno;
            ::unlink(temporary.c_str());
            return Failure("cannot write", temporary, error);
        }
        // The data must be on disk before the rename, or a crash could leave the final name on an
        // incomplete file. If fsync fails, the Descriptor still closes the file.
        if (::fsync(fd.Get()) != 0 || fd.Close() != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return Failure("cannot flush", temporary, error);
        }
    }
    // The rotation waits until the new contents are flushed, so a failed write leaves the current
    // file and its backup alone. On a first save there is no file to rotate.
    if (keepBackup && ::access(path.c_str(), F_OK) == 0 && !RotateBackup(path)) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot keep a backup of", path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace", path, error);
    }
    SyncDirectory(ParentDirectory(path));
    return {true, {}};
}

FileWriteResult FileLayer::AppendToFile(const std::string& path, std::string_view text) {
    // O_APPEND makes each write start at the current end of the file, even if it has grown since
    // the open.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) {
        return Failure("cannot open", path, errno);
    }
    if (!WriteAll(fd.Get(), text)) {
        return Failure("cannot write", path, errno);
    }
    if (fd.Close() != 0) {
        return Failure("cannot write", path, errno);
    }
    return {true, {}};
}

FileWriteResult FileLayer::CreateDirectories(const std::string& path) {
    // There is nothing to create, and the stat at the end would fail on an empty name.
    if (path.empty()) {
        return {true, {}};
    }
    std::string partial;
    partial.reserve(path.size());
    size_t position = 0;
    // Each round creates one longer prefix: "a/b/c" tries "a", "a/b" and "a/b/c". The last round
    // sets `position` to size + 1, which ends the loop.
    while (position <= path.size()) {
        const size_t slash = path.find('/', position);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        partial.assign(path, 0, end);
        position = end + 1;
        if (partial.empty()) {
            continue; // the root of an absolute path
        }
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return Failure("cannot create the directory", partial, errno);
        }
    }
    struct stat info {};
    // mkdir also reports EEXIST when an ordinary file has the name, so the final path is checked
    // to be a directory.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return {false, "'" + path + "' is not a directory"};
    }
    return {true, {}};
}

FileStamp FileLayer::Stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Whatever made stat fail, the stamp equals that of a missing file.
        return {};
    }
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<uint64_t>(info.st_size);
    // Seconds and nanoseconds form one number, 2 s and 5 ns giving 2000000005, so rewrites within
    // the same second can still differ.
    stamp.modifiedNanoseconds =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

std::optional<char> FileLayer::LastByte(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        return std::nullopt;
    }
    const off_t size = ::lseek(fd.Get(), 0, SEEK_END);
    // Covers both an empty file, with size 0, and a failed seek, which returns -1.
    if (size <= 0) {
        return std::nullopt;
    }
    char byte = 0;
    // Offsets start at 0, so the last byte of a 10-byte file is at 9.
    if (::pread(fd.Get(), &byte, 1, size - 1) != 1) {
        return std::nullopt;
    }
    return byte;
}

bool FileLayer::RemoveFile(const std::string& path) {
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

FileWriteResult FileLayer::RenameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return Failure("cannot rename", from, errno);
    }
    // Makes the new name durable; the file's contents are not flushed here.
    SyncDirectory(ParentDirectory(to));
    return {true, {}};
}

} // namespace engine
