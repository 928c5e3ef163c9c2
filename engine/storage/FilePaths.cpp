#include "engine/storage/FileLayer.h"

// Path text helpers shared by every file-layer back end (the desktop's and the browser's).

namespace engine {

std::string FileLayer::ParentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string FileLayer::Join(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    if (!joined.empty() && joined.back() != '/') {
        joined += '/';
    }
    joined += name;
    return joined;
}

} // namespace engine
