/*
 * Serves values from a JSON file and rereads it when its stamp changes. Each Find refreshes first:
 * an unchanged stamp costs no read, a new one drops the old values, reads the file and parses it.
 * A file that is missing, unreadable or malformed gives no values, and single bad entries are
 * skipped on their own.
 */
#include "engine/services/RemoteConfigFile.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteValueText.h"
#include "engine/storage/Utf8.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.RemoteConfig";

} // namespace

RemoteConfigFile::RemoteConfigFile(std::string path, bool warnWhenMissing)
    : _path(std::move(path)), _warnWhenMissing(warnWhenMissing) {}

// The pointer leads into the map, so it holds only until a later Find rereads the file; copy the
// text to keep it.
const std::string* RemoteConfigFile::Find(std::string_view key) {
    Refresh();
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void RemoteConfigFile::Refresh() {
    const FileStamp stamp = FileLayer::Stamp(_path);
    if (_read && stamp == _stamp) {
        return;
    }
    // Noted before the outcome is known, so a missing or broken file is reported once per stamp
    // and not at every lookup.
    _read = true;
    _stamp = stamp;
    // Cleared before the checks below, so a file that has vanished or gone bad stops supplying its
    // old values.
    _values.clear();
    if (!stamp.exists) {
        if (_warnWhenMissing) {
            Warn("is missing");
        }
        return;
    }
    const FileReadResult file = FileLayer::ReadFile(_path, MaxFileBytes);
    if (file.status != FileReadStatus::Ok) {
        Warn("could not be read (" + file.error + ")");
        return;
    }
    Parse(file.contents);
    // A file rewritten while it was read may have been read half old, half new: read it again.
    if (!(FileLayer::Stamp(_path) == _stamp)) {
        _read = false;
    }
}

void RemoteConfigFile::Parse(const std::string& text) {
    // Depth is measured on the raw text, before any document is built from it.
    if (RemoteValueText::NestingDepth(text) > RemoteValueText::MaxNesting) {
        Warn("nests deeper than " + std::to_string(RemoteValueText::MaxNesting) + " levels");
        return;
    }
    // The false turns parse exceptions off; bad text comes back as a discarded value instead.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Warn("is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        Warn("is not a JSON object of values");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // A null counts as no value, so Find misses the key and a caller with further sources can
        // go on to them.
        if (value.is_null()) {
            continue;
        }
        // A nested object (say, a level order written as JSON) is handed on as its JSON text.
        const std::string raw = value.is_string() ? value.get<std::string>() : value.dump();
        std::string problem;
        if (std::optional<std::string> clean = RemoteValueText::Clean(raw, problem)) {
            _values.insert_or_assign(Utf8::Sanitize(key), std::move(*clean));
        } else {
            Log::Warning(LogSource, "Remote value '" + Utf8::Printable(key) + "' in '" +
                                        Utf8::Printable(_path, 200) + "' " + problem + " and is ignored");
        }
    }
}

void RemoteConfigFile::Warn(const std::string& problem) const {
    Log::Warning(LogSource, "Remote configuration file '" + Utf8::Printable(_path, 200) + "' " +
                                Utf8::Printable(problem, 400) + "; it gives no values");
}

} // namespace engine
