/*
 * Loads a store from its file, falling back on the backup when that file is not intact, and writes
 * it back by replacing the whole file. Load leaves two things behind for Save: whether the file on
 * disk may become the backup, and the foreign sections to write out again. Load should therefore
 * run before the first Save, or those sections would be missing from the new file.
 */
#include "engine/storage/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/StoreCodec.h"

#include <ctime>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.StoreFile";

std::string Describe(const FileReadResult& read, const StoreDecodeResult& decoded) {
    switch (read.status) {
    case FileReadStatus::Missing:
        return "is missing";
    case FileReadStatus::Failed:
        return "could not be read (" + read.error + ")";
    case FileReadStatus::Ok:
        break;
    }
    if (decoded.notAStore) {
        return "is not a store file (a JSON object with no \"version\" and none of the store's sections)";
    }
    return "is damaged (" + decoded.problem + ")";
}

std::string Entries(size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

} // namespace

StoreFile::StoreFile(std::string path, std::string label)
    : _path(std::move(path)), _label(std::move(label)) {}

// With a time of 0, "a.json" becomes "a.json.damaged-19700101T000000Z".
std::string StoreFile::DamagedPath(const std::string& path, int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[32];
    if (std::strftime(stamp, sizeof(stamp), "%Y%m%dT%H%M%SZ", &utc) == 0) {
        stamp[0] = '\0';
    }
    return path + ".damaged-" + stamp;
}

StoreValues StoreFile::Load() {
    // Both are reset first, so a second Load carries nothing over from an earlier one.
    _fileIsGood = false;
    _foreign = {};
    const FileReadResult main = FileLayer::ReadFile(_path, MaxFileBytes);
    StoreDecodeResult mainDecoded;
    if (main.status == FileReadStatus::Ok) {
        mainDecoded = StoreCodec::Decode(main.contents);
        if (mainDecoded.intact) {
            _fileIsGood = true;
            _foreign = std::move(mainDecoded.foreign);
            // A member of a local is not moved implicitly on return, so without std::move the
            // whole map would be copied.
            return std::move(mainDecoded.values);
        }
    }

    const std::string backupPath = FileLayer::BackupPath(_path);
    const FileReadResult backup = FileLayer::ReadFile(backupPath, MaxFileBytes);
    if (main.status == FileReadStatus::Missing && backup.status == FileReadStatus::Missing) {
        return {}; // first run
    }
    StoreDecodeResult backupDecoded;
    if (backup.status == FileReadStatus::Ok) {
        backupDecoded = StoreCodec::Decode(backup.contents);
        // Even a damaged backup gives its readable entries below, but foreign sections come from
        // an intact text alone.
        if (backupDecoded.intact) {
            _foreign = std::move(backupDecoded.foreign);
        }
    }

    // The backup is older, so whatever the damaged file still holds wins over it.
    StoreValues values = std::move(backupDecoded.values);
    // Counted before the merge: with 10 entries in the backup and 3 in the main file, 2 of them
    // shared, the message says 10 and 3 while 11 are returned.
    const size_t fromBackup = values.size();
    for (auto& [key, value] : mainDecoded.values) {
        values.insert_or_assign(key, std::move(value));
    }

    std::string message = _label + " file '" + _path + "' " + Describe(main, mainDecoded) + "; ";
    if (main.status == FileReadStatus::Ok) {
        message += Entries(mainDecoded.values.size()) + " kept from it, ";
    }
    if (backup.status == FileReadStatus::Ok && backupDecoded.intact) {
        message += Entries(fromBackup) + " restored from the backup";
    } else if (backup.status == FileReadStatus::Ok) {
        message += "the backup " + Describe(backup, backupDecoded) + " and gave " + Entries(fromBackup);
    } else {
        message += "the backup " + Describe(backup, backupDecoded);
    }
    message += "; every other key reads as its default";
    // A file that could not be read stays where it is, since its contents may be fine.
    if (main.status == FileReadStatus::Ok) {
        message += KeepAside();
    }
    Log::Warning(LogSource, message);
    return values;
}

std::string StoreFile::KeepAside() const {
    const std::string first = DamagedPath(_path, static_cast<int64_t>(std::time(nullptr)));
    std::string aside = first;
    // Two damaged files within one second would get the same name, so the second gets "-2", the
    // next "-3", and no kept file is overwritten.
    for (int copy = 2; FileLayer::Stamp(aside).exists; ++copy) {
        aside = first + "-" + std::to_string(copy);
    }
    const FileWriteResult moved = FileLayer::RenameFile(_path, aside);
    if (!moved.ok) {
        return "; the damaged file stays in place (" + moved.error + ")";
    }
    return "; the damaged file is kept as '" + aside + "'";
}

bool StoreFile::Save(const StoreValues& values) {
    FileWriteResult result = FileLayer::CreateDirectories(FileLayer::ParentDirectory(_path));
    if (result.ok) {
        // After a damaged load _fileIsGood is false, which keeps a file that could not be moved
        // aside from replacing the good backup.
        result = FileLayer::ReplaceFile(_path, StoreCodec::Encode(values, _foreign), _fileIsGood);
    }
    if (!result.ok) {
        if (!_saveFailing) {
            Log::Error(LogSource, _label + " could not be saved: " + result.error);
        }
        _saveFailing = true;
        return false;
    }
    if (_saveFailing) {
        Log::Info(LogSource, _label + " saved again to '" + _path + "'");
    }
    _saveFailing = false;
    // The file now holds what was just encoded, so the next save may turn it into the backup.
    _fileIsGood = true;
    return true;
}

} // namespace engine
