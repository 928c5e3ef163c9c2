/*
 * Chooses the directory for the player's files by trying the override, the XDG variable, the home
 * directory and finally a relative folder; it only builds the path and creates nothing on disk.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.DataDirectory";

// Takes $HOME only when it is absolute, then asks the user database; an empty result means neither
// had a usable path.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return entry->pw_dir;
    }
    return {};
}

} // namespace

std::string DataDirectory::Resolve(std::string_view overrideDirectory) {
    if (!overrideDirectory.empty()) {
        // Used exactly as given: it may be relative, and the application folder is not appended.
        return std::string(overrideDirectory);
    }
    // The XDG rules say a relative value is invalid and must be ignored.
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return FileLayer::Join(xdgDataHome, ApplicationFolder);
    }
    const std::string home = HomeDirectory();
    if (!home.empty()) {
        // A home of /home/user gives /home/user/.local/share/gorvane.
        return FileLayer::Join(FileLayer::Join(home, ".local/share"), ApplicationFolder);
    }
    Log::Warning(LogSource,
                 "No home directory found; player data goes to ./gorvane in the working directory");
    return std::string(ApplicationFolder);
}

} // namespace engine
