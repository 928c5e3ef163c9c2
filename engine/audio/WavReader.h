#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A clip, or why there is none.
struct WavResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error; // "<name>: <what is wrong>", empty on success

    explicit operator bool() const { return clip != nullptr; }
};

// Reads 16-bit PCM WAV files, mono or stereo. Anything else, and every file whose sizes or
// fields do not add up, is refused with a message that says what is wrong; nothing is guessed.
class WavReader {
public:
    static WavResult Parse(const std::string& name, const uint8_t* data, size_t size);
    static WavResult Parse(const std::string& name, const std::vector<uint8_t>& bytes) {
        return Parse(name, bytes.data(), bytes.size());
    }
    // The clip takes `name`, or when that is empty the file's name without folder and extension.
    static WavResult Load(const std::string& path, std::string name = {});
};

} // namespace engine
