#pragma once

#include "engine/storage/StoreCodec.h"
#include "engine/storage/StoreValue.h"

#include <cstdint>
#include <string>

namespace engine {

// The file behind a store and its backup. Loading never fails: a damaged or unreadable file gives
// one warning, keeps what it could read and fills the rest from the backup. A damaged file, or one
// that is not a store at all, is moved aside (path.damaged-<UTC stamp>) for a person to look at,
// and never becomes the backup. Sections this version does not read are written back untouched.
class StoreFile {
public:
    // `label` names the store in messages, e.g. "Settings".
    StoreFile(std::string path, std::string label);

    StoreValues Load();
    // Writes all values crash-safely; on failure logs an error (once until a save works again)
    // and leaves the previous file in place.
    bool Save(const StoreValues& values);

    const std::string& Path() const { return _path; }
    // Where a damaged file read at that UTC time (seconds since 1970) is kept.
    static std::string DamagedPath(const std::string& path, int64_t unixSeconds);

    static constexpr size_t MaxFileBytes = 16u * 1024u * 1024u;

private:
    // Moves the damaged file out of the way; the text that ends the load warning.
    std::string KeepAside() const;

    std::string _path;
    std::string _label;
    // Only a file known to be good may become the backup; a damaged one is simply replaced.
    bool _fileIsGood = false;
    bool _saveFailing = false;
    ForeignSections _foreign;
};

} // namespace engine
