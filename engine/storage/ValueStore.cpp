/*
 * Holds keyed values in memory and moves them to and from an optional file. The file is loaded
 * once, on construction; later edits touch only the map and raise the dirty flag, until a
 * successful Save of the whole map lowers it.
 */
#include "engine/storage/ValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/Utf8.h"

#include <utility>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.ValueStore";

} // namespace

ValueStore::ValueStore(std::string path, std::string label) : _label(label) {
    // The initialiser list has already copied the label, so it can be moved from here.
    _file.emplace(std::move(path), std::move(label));
    _values = _file->Load();
}

void ValueStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
        _dirty = true;
    }
}

void ValueStore::DeleteAll() {
    if (!_values.empty()) {
        _values.clear();
        _dirty = true;
    }
}

bool ValueStore::Save() {
    if (!_file) {
        _dirty = false;
        return true;
    }
    if (!_file->Save(_values)) {
        // The dirty flag stays set, so HasUnsavedChanges still reports the edits and a later Save
        // can try again.
        return false;
    }
    _dirty = false;
    return true;
}

const std::string& ValueStore::FilePath() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return _file ? _file->Path() : none;
}

bool ValueStore::AcceptsKey(std::string_view key) const {
    if (Utf8::IsValid(key)) {
        return true;
    }
    Log::Warning(LogSource, _label + ": key '" + Utf8::Printable(key) +
                                "' is not valid UTF-8 text and cannot be stored; the value is not kept");
    return false;
}

bool ValueStore::AcceptsText(std::string_view key, std::string_view text) const {
    if (Utf8::IsValid(text)) {
        return true;
    }
    Log::Warning(LogSource, _label + ": the text for key '" + Utf8::Printable(key) +
                                "' is not valid UTF-8 and cannot be stored; the value is not kept");
    return false;
}

} // namespace engine
