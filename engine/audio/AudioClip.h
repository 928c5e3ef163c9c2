#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: 16-bit samples, interleaved when there are two channels. Clips are shared
// read-only between the sources and voices that play them.
class AudioClip {
public:
    // Mono or stereo; a sample count that is not a whole number of frames is cut to whole frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    size_t FrameCount() const { return _samples.size() / static_cast<size_t>(_channels); }
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }
    const std::vector<int16_t>& Samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
};

} // namespace engine
