/*
 * Keeps clips in a list searched by name. Find and Preload both go through Load, which reads a
 * file on the first request and stores the outcome, failures included. A failed name is therefore
 * not read or logged again until SetDirectory forgets it or Add supplies a clip.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view Source = "engine.AudioClipLibrary";
} // namespace

void AudioClipLibrary::SetDirectory(std::string directory) {
    _directory = std::move(directory);
    // Clips that failed may be found in the new folder; loaded ones stay.
    std::erase_if(_entries, [](const Entry& entry) { return entry.clip == nullptr; });
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) {
    return Load(name).clip;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr) {
        return;
    }
    for (Entry& entry : _entries) {
        if (entry.name == clip->Name()) {
            // This also turns a failed entry into a working one, so its old error is cleared.
            // Whoever holds the replaced clip keeps it alive through their own pointer.
            entry.clip = std::move(clip);
            entry.error.clear();
            return;
        }
    }
    _entries.push_back({clip->Name(), std::move(clip), {}});
}

std::vector<std::string> AudioClipLibrary::Preload(const std::vector<std::string>& names) {
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        const Entry& entry = Load(name);
        if (entry.clip == nullptr) {
            problems.push_back(entry.error);
        }
    }
    return problems;
}

bool AudioClipLibrary::IsValidName(std::string_view name) {
    return ContentPath::IsValidRelativeName(name);
}

// The returned reference is good only until the list next changes, since adding an entry can move
// the others.
AudioClipLibrary::Entry& AudioClipLibrary::Load(std::string_view name) {
    for (Entry& entry : _entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    Entry entry{std::string(name), nullptr, {}};
    if (!IsValidName(name)) {
        entry.error = "'" + entry.name + "' is not a clip name (letters, digits, '_', '-' and '/' only)";
    } else {
        // The name was checked before becoming part of a path; "ui/click" reads ui/click.wav
        // inside the directory.
        WavResult result = WavReader::Load(_directory + "/" + entry.name + ".wav", entry.name);
        entry.clip = std::move(result.clip);
        entry.error = std::move(result.error);
    }
    if (entry.clip == nullptr) {
        Log::Error(Source, entry.error);
    }
    _entries.push_back(std::move(entry));
    return _entries.back();
}

} // namespace engine
