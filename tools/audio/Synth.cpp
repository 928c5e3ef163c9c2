/*
 * Renders tones and noise into a buffer of doubles and turns it into 16-bit samples at the end.
 * Each Add mixes its part on top of what is there, shaping it with EnvelopeAt. Normalize belongs
 * after the last Add, because it scales by the loudest sample of the whole mix, and Quantize clips
 * whatever still exceeds full scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double Tau = 6.283185307179586;

// A small linear congruential generator: the same numbers on every platform.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : _state(seed) {}
    double Next() {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus; a signed
        // type would overflow with undefined behaviour.
        _state = _state * 1664525u + 1013904223u;
        // The low bits of such a generator are the least random, so they are dropped. The
        // remaining 24 bits divided by 2^23 span 0 to just under 2.
        return static_cast<double>(_state >> 8) / 8388608.0 - 1.0; // [-1, 1)
    }

private:
    uint32_t _state;
};

size_t ToIndex(double seconds) {
    // Negative times count as zero; 0.12 seconds gives 5292 samples.
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SampleRate));
}

} // namespace

double EnvelopeAt(const Envelope& envelope, double t, double length) {
    // With an attack of 0.001 and a decay of 0.03, the level is 1 at 0.001 seconds and about 0.37
    // at 0.031. A zero attack skips the division.
    double level =
        t < envelope.attack ? t / envelope.attack : std::exp(-(t - envelope.attack) / envelope.decay);
    const double untilEnd = length - t;
    if (untilEnd < envelope.release) {
        level *= std::max(untilEnd, 0.0) / envelope.release;
    }
    return level;
}

double WaveAt(Wave wave, double phase) {
    const double x = Tau * phase;
    switch (wave) {
    case Wave::Sine:
        return std::sin(x);
    case Wave::Triangle: {
        const double p = phase - std::floor(phase);
        // The wave starts at -1, crosses zero at a quarter cycle and peaks at the half.
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    case Wave::Square:
        // A rounded square: bright without the harsh aliasing of a hard edge.
        return std::tanh(4.0 * std::sin(x)) / std::tanh(4.0);
    case Wave::Saw: {
        double sum = 0.0;
        for (int k = 1; k <= 8; ++k) {
            sum += std::sin(x * k) / k;
        }
        // The eight harmonics together peak near 1.67, so this factor brings the wave to about
        // 0.92.
        return sum * 0.55;
    }
    }
    return 0.0;
}

Sound::Sound(double seconds) : _samples(ToIndex(seconds), 0.0) {}

void Sound::Add(const Tone& tone) {
    const size_t first = ToIndex(tone.start);
    const size_t count = ToIndex(tone.length);
    const double ratio = tone.toHz / tone.fromHz;
    double phase = 0.0;
    // A part running past the end of the sound is cut off there, not wrapped or extended.
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double progress = t / tone.length;
        // Equal times cover equal pitch ratios: halfway from 1400 to 260 Hz the pitch is about 603
        // Hz. Both ends must be above zero.
        double hz = tone.fromHz * std::pow(ratio, progress);
        if (tone.vibratoDepth > 0.0) {
            hz *= 1.0 + tone.vibratoDepth * std::sin(Tau * tone.vibratoHz * t);
        }
        _samples[first + i] +=
            tone.amplitude * EnvelopeAt(tone.envelope, t, tone.length) * WaveAt(tone.wave, phase);
        // Phase is summed in cycles step by step, so the wave stays continuous while the pitch
        // changes.
        phase += hz / SampleRate;
        phase -= std::floor(phase);
    }
}

void Sound::Add(const Noise& noise) {
    const size_t first = ToIndex(noise.start);
    const size_t count = ToIndex(noise.length);
    Lcg random(noise.seed);
    double filtered = 0.0;
    const double ratio = noise.cutoffEndHz / noise.cutoffHz;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double cutoff = noise.cutoffHz * std::pow(ratio, t / noise.length);
        // This is the share of the gap to the new noise value closed per sample: about 0.43 at
        // 4000 Hz, less for a lower and duller cutoff.
        const double alpha = 1.0 - std::exp(-Tau * cutoff / SampleRate);
        filtered += alpha * (random.Next() - filtered);
        _samples[first + i] += noise.amplitude * EnvelopeAt(noise.envelope, t, noise.length) * filtered;
    }
}

void Sound::Normalize(double peak) {
    double loudest = 0.0;
    for (const double sample : _samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent sound stays as it is, which avoids dividing by zero.
    if (loudest > 0.0) {
        for (double& sample : _samples) {
            sample *= peak / loudest;
        }
    }
}

std::vector<int16_t> Sound::Quantize() const {
    std::vector<int16_t> out(_samples.size());
    for (size_t i = 0; i < _samples.size(); ++i) {
        const double scaled = std::clamp(_samples[i], -1.0, 1.0) * 32767.0;
        out[i] = static_cast<int16_t>(std::lround(scaled));
    }
    return out;
}

} // namespace synth
