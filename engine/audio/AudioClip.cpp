/*
 * Brings the sound data into a consistent shape once, when the clip is built.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(std::max(sampleRate, 1)), _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)) {
    // Seven stereo samples become six.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
}

} // namespace engine
