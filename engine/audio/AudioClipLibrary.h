#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// The game's sound clips by name: "shot" is <directory>/shot.wav. Clips load on first use and stay
// loaded; a missing or broken file is reported once and then reads as no clip.
class AudioClipLibrary {
public:
    // The folder that holds the clips (the content's audio folder).
    void SetDirectory(std::string directory);
    const std::string& Directory() const { return _directory; }

    // nullptr when the name is not a clip name, or the file is missing or broken (one error line).
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    // A clip made in code; it replaces a clip of the same name.
    void Add(std::shared_ptr<const AudioClip> clip);
    // Loads the named clips now, to refuse broken content at start; returns the problems.
    std::vector<std::string> Preload(const std::vector<std::string>& names);

    // Letters, digits, '_' and '-', in segments separated by '/': nothing can reach outside the folder.
    static bool IsValidName(std::string_view name);

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AudioClip> clip; // nullptr: failed to load
        std::string error;
    };

    Entry& Load(std::string_view name);

    std::string _directory = "content/audio";
    std::vector<Entry> _entries;
};

} // namespace engine
