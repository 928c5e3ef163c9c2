#include "engine/storage/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/StoreCodec.h"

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
    return "is damaged (" + decoded.problem + ")";
}

std::string Entries(size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

} // namespace

StoreFile::StoreFile(std::string path, std::string label)
    : _path(std::move(path)), _label(std::move(label)) {}

StoreValues StoreFile::Load() {
    _fileIsGood = false;
    const FileReadResult main = FileLayer::ReadFile(_path, MaxFileBytes);
    StoreDecodeResult mainDecoded;
    if (main.status == FileReadStatus::Ok) {
        mainDecoded = StoreCodec::Decode(main.contents);
        if (mainDecoded.intact) {
            _fileIsGood = true;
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
    }

    // The backup is older, so whatever the damaged file still holds wins over it.
    StoreValues values = std::move(backupDecoded.values);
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
    Log::Warning(LogSource, message);
    return values;
}

bool StoreFile::Save(const StoreValues& values) {
    FileWriteResult result = FileLayer::CreateDirectories(FileLayer::ParentDirectory(_path));
    if (result.ok) {
        result = FileLayer::ReplaceFile(_path, StoreCodec::Encode(values), _fileIsGood);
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
    _fileIsGood = true;
    return true;
}

} // namespace engine
