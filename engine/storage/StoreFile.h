#pragma once

#include "engine/storage/StoreValue.h"

#include <string>

namespace engine {

// The file behind a store and its backup. Loading never fails: a damaged or unreadable file gives
// one warning, keeps what it could read and fills the rest from the backup.
class StoreFile {
public:
    // `label` names the store in messages, e.g. "Settings".
    StoreFile(std::string path, std::string label);

    StoreValues Load();
    // Writes all values crash-safely; on failure logs an error (once until a save works again)
    // and leaves the previous file in place.
    bool Save(const StoreValues& values);

    const std::string& Path() const { return _path; }

    static constexpr size_t MaxFileBytes = 16u * 1024u * 1024u;

private:
    std::string _path;
    std::string _label;
    // Only a file known to be good may become the backup; a damaged one is simply replaced.
    bool _fileIsGood = false;
    bool _saveFailing = false;
};

} // namespace engine
