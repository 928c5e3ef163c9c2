/*
 * Converts samples to and from the bytes of a WAV file with one fixed 44-byte header, and reads
 * and writes whole files. EncodeWav appends the fields in order through the Put helpers, and
 * DecodeWav reads them back at fixed offsets, so a change to the layout has to be made in both.
 * Numbers are assembled byte by byte, which makes the result independent of the machine's byte
 * order.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

// 12 bytes of RIFF header, 24 for the format chunk and 8 for the data chunk's tag and size.
constexpr size_t HeaderBytes = 44;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    // Low byte first, as WAV requires: 0x1234 is written as 34 12.
    out.push_back(static_cast<uint8_t>(value & 0xFFu));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Exactly four characters are copied, without the closing zero.
    out.insert(out.end(), tag, tag + 4);
}
uint32_t Get32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

} // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    std::vector<uint8_t> out;
    out.reserve(HeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, eight bytes, so it is 44 - 8 plus the
    // data.
    Put32(out, 36u + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16u);
    Put16(out, 1u);        // PCM
    Put16(out, 1u);        // mono
    Put32(out, rate);      // frames per second
    Put32(out, rate * 2u); // bytes per second
    Put16(out, 2u);        // bytes per frame
    Put16(out, 16u);       // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const int16_t sample : samples) {
        // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is written as FE FF.
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, int& sampleRate) {
    // The length is tested first, so the comparisons and fixed offsets below never read past the
    // end.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0) {
        return false;
    }
    const uint32_t dataBytes = Get32(bytes.data() + 40);
    // The data must fill the rest of the file exactly, so a cut file or one with further chunks is
    // rejected.
    if (dataBytes != bytes.size() - HeaderBytes || dataBytes % 2 != 0) {
        return false;
    }
    // The outputs are changed only once all checks have passed, so a false result leaves them
    // untouched.
    sampleRate = static_cast<int>(Get32(bytes.data() + 24));
    samples.resize(dataBytes / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* at = bytes.data() + HeaderBytes + i * 2;
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // An empty file is read successfully as no bytes, while one that cannot be opened leaves the
    // caller's vector alone.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // After a failed open the stream is already in its failed state, so this writes nothing and
    // the function returns false.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace synth
