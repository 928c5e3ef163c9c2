#pragma once

#include <string>

namespace engine {

// A fresh, empty data directory for one run that is not a player playing (headless checks, a bot,
// a script, a screenshot), so that it never reads or changes the player's real progress. It is
// removed with everything in it when the run ends.
class ScratchDataDirectory {
public:
    // Creates it below $TMPDIR (else /tmp); Path() is empty, with `error` set, when that failed.
    explicit ScratchDataDirectory(std::string& error);
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace engine
