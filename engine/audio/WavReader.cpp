/*
 * Turns the bytes of a RIFF WAVE file into an AudioClip, or into a message that says why it could
 * not. Load reads a whole file into memory and Parse takes bytes the caller already has; both hand
 * over to Decode. Decode walks the chunks in file order, lets ReadFormat check the fmt chunk,
 * remembers where the samples lie, and copies them out once the walk has reached the end without a
 * complaint. A refusal goes back through Fail as a null clip with its text, and no state is kept
 * between calls.
 */
#include "engine/audio/WavReader.h"

#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MinimumSampleRate = 8000;
constexpr int MaximumSampleRate = 192000;
// The PCM sub-format of an extensible header, after its first two bytes (which hold the tag 1).
constexpr uint8_t PcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Puts the low byte first whatever the byte order of the machine, and needs no alignment of `at`:
// 0x44 0xAC gives 0xAC44, which is 44100. The caller must have checked that the bytes are there.
uint16_t Read16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
// Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 0x80 or
// more would be shifted into the sign bit.
uint32_t Read32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
// Compares exactly four bytes, so a shorter name has to be padded, as in "fmt " with its space.
bool IsTag(const uint8_t* at, const char* tag) {
    return std::memcmp(at, tag, 4) == 0;
}
// The tag comes from the file and ends up in a message, so bytes outside printable ASCII are shown
// as '?'. Where char is signed, bytes from 128 up turn negative and fail the first comparison.
std::string TagText(const uint8_t* at) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(at[i]);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

WavResult Fail(const std::string& label, const std::string& problem) {
    return {nullptr, label + ": " + problem};
}

// Checks a fmt chunk; returns the problem, or an empty string.
std::string ReadFormat(const uint8_t* body, uint32_t size, Format& format) {
    // The fields read below end at byte 15, so this has to come before the first read.
    if (size < 16) {
        return "the fmt chunk is " + std::to_string(size) + " bytes, shorter than 16";
    }
    uint16_t tag = Read16(body);
    if (tag == FormatExtensible) {
        // The sub-format fills bytes 24 to 39, hence 40.
        if (size < 40) {
            return "the extensible fmt chunk is " + std::to_string(size) + " bytes, shorter than 40";
        }
        if (Read16(body + 24) != FormatPcm || std::memcmp(body + 26, PcmGuidTail, sizeof(PcmGuidTail)) != 0) {
            return "the extensible sample format is not PCM; only 16-bit PCM is supported";
        }
        // From here an extensible header is treated like a plain one, since the fields below sit
        // at the same offsets in both.
        tag = FormatPcm;
    }
    if (tag != FormatPcm) {
        return "sample format " + std::to_string(tag) + " is not PCM; only 16-bit PCM is supported";
    }
    const uint16_t channels = Read16(body + 2);
    const uint32_t sampleRate = Read32(body + 4);
    const uint32_t byteRate = Read32(body + 8);
    const uint16_t blockAlign = Read16(body + 12);
    const uint16_t bits = Read16(body + 14);
    if (bits != 16) {
        return std::to_string(bits) + "-bit samples; only 16-bit PCM is supported";
    }
    if (channels != 1 && channels != 2) {
        return std::to_string(channels) + " channels; only mono and stereo are supported";
    }
    if (sampleRate < MinimumSampleRate || sampleRate > MaximumSampleRate) {
        return "sample rate " + std::to_string(sampleRate) + " Hz is outside " +
               std::to_string(MinimumSampleRate) + " to " + std::to_string(MaximumSampleRate) + " Hz";
    }
    // Two bytes per sample: 2 for mono, 4 for stereo. Decode works out its frame size from the
    // channel count alone and relies on this match.
    if (blockAlign != channels * 2) {
        return "block alignment " + std::to_string(blockAlign) + " does not match " +
               std::to_string(channels) + " channels of 16 bits";
    }
    // Stereo at 44100 Hz must announce 44100 * 4 = 176400. The checks above cap the product at
    // 192000 * 4, so it cannot overflow 32 bits.
    if (byteRate != sampleRate * blockAlign) {
        return "byte rate " + std::to_string(byteRate) +
               " does not match the sample rate and block alignment";
    }
    // Filled in only after every check has passed, so a refused chunk leaves `format` as it was.
    format.channels = channels;
    format.sampleRate = static_cast<int>(sampleRate);
    return {};
}

// `label` names the source in messages: the clip name, or the file's path when loading one.
WavResult Decode(const std::string& clipName, const std::string& label, const uint8_t* data, size_t size) {
    // The size test stands before the tag tests because they read up to byte 11.
    if (data == nullptr || size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE")) {
        return Fail(label, "not a RIFF WAVE file");
    }
    // The stored size leaves out the first 8 bytes of the file. The sum is 64-bit so that a size
    // close to the 32-bit limit does not wrap round to a small one.
    const uint64_t riffEnd = 8ull + Read32(data + 4);
    // Also guarantees that the walk, which starts at byte 12, does not start beyond the end.
    if (riffEnd < 12) {
        return Fail(label, "the RIFF size is too small to hold a WAVE file");
    }
    // Only too few bytes are refused; bytes after the announced end are ignored.
    if (riffEnd > size) {
        return Fail(label, "the file is truncated: its header announces " + std::to_string(riffEnd) +
                               " bytes, it holds " + std::to_string(size));
    }

    Format format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    uint64_t at = 12;
    // Inside the loop `at` is below riffEnd, so the subtraction cannot wrap. A missing final pad
    // byte leaves `at` one past riffEnd, which simply ends the loop.
    while (at < riffEnd) {
        if (riffEnd - at < 8) {
            return Fail(label, "a chunk header is cut off at byte " + std::to_string(at));
        }
        const uint8_t* header = data + at;
        const uint32_t chunkSize = Read32(header + 4);
        const uint64_t bodyAt = at + 8;
        // Compared with the room that is left, so the body stays inside the buffer before anything
        // reads it. Chunks with other tags pass this check too and are then skipped.
        if (chunkSize > riffEnd - bodyAt) {
            return Fail(label, "chunk '" + TagText(header) + "' runs past the end of the file");
        }
        const uint8_t* body = data + bodyAt;
        if (IsTag(header, "fmt ")) {
            if (haveFormat) {
                return Fail(label, "more than one fmt chunk");
            }
            const std::string problem = ReadFormat(body, chunkSize, format);
            if (!problem.empty()) {
                return Fail(label, problem);
            }
            haveFormat = true;
        } else if (IsTag(header, "data")) {
            if (!haveFormat) {
                return Fail(label, "the data chunk comes before the fmt chunk");
            }
            if (samples != nullptr) {
                return Fail(label, "more than one data chunk");
            }
            // Only the place is noted here; the chunks that follow are still checked. An empty
            // data chunk also sets the pointer, so it is reported below as holding no samples
            // rather than as missing.
            samples = body;
            sampleBytes = chunkSize;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at = bodyAt + chunkSize + (chunkSize & 1u);
    }
    if (!haveFormat) {
        return Fail(label, "no fmt chunk");
    }
    if (samples == nullptr) {
        return Fail(label, "no data chunk");
    }
    // A stereo frame is 4 bytes, so 10 bytes of data would end in half a frame and are refused.
    const uint32_t frameBytes = static_cast<uint32_t>(format.channels) * 2u;
    if (sampleBytes % frameBytes != 0) {
        return Fail(label, "the data chunk holds " + std::to_string(sampleBytes) +
                               " bytes, not a whole number of frames");
    }
    // Zero passes the remainder test above, so it needs a check of its own.
    if (sampleBytes == 0) {
        return Fail(label, "the data chunk holds no samples");
    }

    std::vector<int16_t> decoded(sampleBytes / 2u);
    for (size_t i = 0; i < decoded.size(); ++i) {
        // The cast keeps the bits and reads them as signed: 0xFFFF becomes -1.
        decoded[i] = static_cast<int16_t>(Read16(samples + i * 2));
    }
    return {
        std::make_shared<const AudioClip>(clipName, format.sampleRate, format.channels, std::move(decoded)),
        {}};
}

} // namespace

WavResult WavReader::Parse(const std::string& name, const uint8_t* data, size_t size) {
    return Decode(name, name, data, size);
}

WavResult WavReader::Load(const std::string& path, std::string name) {
    if (name.empty()) {
        name = std::filesystem::path(path).stem().string();
    }
    // Binary mode matters on Windows, where text mode would change line-ending bytes inside the
    // samples.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(path, "the file cannot be opened");
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return Fail(path, "the file cannot be read");
    }
    // An empty file arrives here with size 0 and is refused by the first check in Decode.
    return Decode(name, path, bytes.data(), bytes.size());
}

} // namespace engine
