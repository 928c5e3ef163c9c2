#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Builds WAV files byte by byte, so that tests can break exactly one thing in them.
class WavBytes {
public:
    std::vector<uint8_t> bytes;

    WavBytes& Tag(const char* tag) {
        bytes.insert(bytes.end(), tag, tag + 4);
        return *this;
    }
    WavBytes& U16(uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFFu));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
        return *this;
    }
    WavBytes& U32(uint32_t value) {
        U16(value & 0xFFFFu);
        return U16(value >> 16);
    }
    // A fmt chunk body of 16 bytes.
    WavBytes& Fmt(uint32_t format, uint32_t channels, uint32_t rate, uint32_t bits) {
        const uint32_t align = channels * bits / 8;
        return Tag("fmt ").U32(16).U16(format).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    }
    WavBytes& Data(const std::vector<int16_t>& samples) {
        Tag("data").U32(static_cast<uint32_t>(samples.size() * 2));
        for (const int16_t sample : samples) {
            U16(static_cast<uint16_t>(sample));
        }
        return *this;
    }
    // RIFF header with the right size for `body`.
    static std::vector<uint8_t> Riff(const WavBytes& body) {
        WavBytes file;
        file.Tag("RIFF").U32(static_cast<uint32_t>(body.bytes.size() + 4)).Tag("WAVE");
        file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
        return file.bytes;
    }
    static std::vector<uint8_t> Mono16(const std::vector<int16_t>& samples, uint32_t rate = 48000) {
        return Riff(WavBytes().Fmt(1, 1, rate, 16).Data(samples));
    }
};

} // namespace engine::test
