#pragma once

#include "engine/storage/FileLayer.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A JSON object of remote values in a file. The file is looked at on every lookup and read again
// whenever it changed; an unreadable file gives one warning and no values.
class RemoteConfigFile {
public:
    // `warnWhenMissing`: whether a missing file is worth a warning (one the player named is).
    RemoteConfigFile(std::string path, bool warnWhenMissing);

    const std::string* Find(std::string_view key);
    const std::string& Path() const { return _path; }

    static constexpr size_t MaxFileBytes = 1024u * 1024u;

private:
    void Refresh();
    void Parse(const std::string& text);
    void Warn(const std::string& problem) const;

    std::string _path;
    bool _warnWhenMissing;
    bool _read = false;
    FileStamp _stamp;
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace engine
