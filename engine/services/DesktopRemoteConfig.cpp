/*
 * Answers a key from up to three layers and takes the first hit: flag overrides held in memory,
 * then the optional command-line file, then the fetched file. Flag values are cleaned once, at
 * construction, while a file that is asked checks itself for changes first, so an edit on disk can
 * show up at the next Find.
 */
#include "engine/services/DesktopRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteValueText.h"
#include "engine/storage/Utf8.h"

#include <utility>

namespace engine {

DesktopRemoteConfig::DesktopRemoteConfig(std::string fetchedFile, std::string commandLineFile,
                                         const std::vector<RemoteOverride>& overrides)
    : _fetched(std::move(fetchedFile), false) {
    if (!commandLineFile.empty()) {
        // The true asks for a warning when the file is missing; the fetched file is built with
        // false and may be absent silently.
        _commandLineFile.emplace(std::move(commandLineFile), true);
    }
    for (const RemoteOverride& entry : overrides) {
        std::string problem;
        if (std::optional<std::string> clean = RemoteValueText::Clean(entry.value, problem)) {
            // The last flag for a key wins: a=1 then a=2 leaves "2". A rejected value leaves an
            // earlier accepted one in place.
            _overrides.insert_or_assign(Utf8::Sanitize(entry.key), std::move(*clean));
        } else {
            Log::Warning("engine.RemoteConfig", "Remote value --remote " + Utf8::Printable(entry.key) + " " +
                                                    problem + " and is ignored");
        }
    }
}

std::optional<std::string> DesktopRemoteConfig::Find(std::string_view key) {
    if (const auto it = _overrides.find(key); it != _overrides.end()) {
        return it->second;
    }
    if (_commandLineFile) {
        if (const std::string* value = _commandLineFile->Find(key)) {
            return *value;
        }
    }
    if (const std::string* value = _fetched.Find(key)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace engine
