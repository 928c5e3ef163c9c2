#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The bytes of a mono 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);
// The samples of a file EncodeWav wrote; false when the file is not in exactly that form.
bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, int& sampleRate);

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace synth
