#pragma once

#include <string>
#include <vector>

namespace engine {

// Where the game's authored content is when the command line does not say: next to the
// executable (a build links it there), then in the installed data directory beside the
// executable's bin/ folder (prefix/share/gorvane/content), then content/ in the working directory.
class ContentLocation {
public:
    // The first of Candidates() that is a directory, or empty when none is.
    static std::string Find();
    static std::vector<std::string> Candidates();
    // The directory of the running executable, or empty when the system does not say.
    static std::string ExecutableDirectory();
};

} // namespace engine
