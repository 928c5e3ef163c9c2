/*
 * Looks for the content directory by testing an ordered list of places and returning the first
 * that exists as a directory.
 */
#include "engine/app/ContentLocation.h"

#include "engine/storage/FileLayer.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string ContentLocation::ExecutableDirectory() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return {};
    }
    return FileLayer::ParentDirectory(std::string(path, static_cast<size_t>(length)));
}

std::vector<std::string> ContentLocation::Candidates() {
    std::vector<std::string> candidates;
    const std::string executable = ExecutableDirectory();
    // If the executable's place is unknown, only the working directory is tried.
    if (!executable.empty()) {
        candidates.push_back(FileLayer::Join(executable, "content"));
        // For an executable in /opt/game/bin this gives /opt/game/share/gorvane/content.
        candidates.push_back(
            FileLayer::Join(FileLayer::ParentDirectory(executable), "share/gorvane/content"));
    }
    candidates.emplace_back("content");
    return candidates;
}

std::string ContentLocation::Find() {
    for (const std::string& candidate : Candidates()) {
        if (IsDirectory(candidate)) {
            return candidate;
        }
    }
    return {};
}

} // namespace engine
