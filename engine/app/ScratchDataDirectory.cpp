/*
 * Ties a uniquely named temporary directory to an object's lifetime.
 */
#include "engine/app/ScratchDataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

ScratchDataDirectory::ScratchDataDirectory(std::string& error) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    pattern += "/gorvane-run-XXXXXX";
    // mkdtemp replaces the X's in place, so on success the pattern holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a scratch data directory '" + pattern + "': " + std::strerror(errno);
        return;
    }
    _path = pattern;
}

ScratchDataDirectory::~ScratchDataDirectory() {
    if (!_path.empty()) {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(_path, ignored);
    }
}

} // namespace engine
