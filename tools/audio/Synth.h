#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks of the game's sound effects: tones with gliding pitch, filtered noise and
// envelopes, mixed in double precision and quantised once at the end. Everything is
// deterministic: the noise comes from a seeded generator of our own.
namespace synth {

inline constexpr int SampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack rises linearly, then the level falls exponentially with the decay time constant;
// the last `release` seconds fade linearly to silence.
struct Envelope {
    double attack = 0.002;
    double decay = 1.0e9; // effectively no decay
    double release = 0.01;
};

struct Tone {
    double start = 0.0;  // seconds into the sound
    double length = 0.1; // seconds
    double fromHz = 440.0;
    double toHz = 440.0; // the pitch glides exponentially from fromHz to toHz
    Wave wave = Wave::Sine;
    double amplitude = 0.5;
    Envelope envelope;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the pitch
};

struct Noise {
    double start = 0.0;
    double length = 0.05;
    double amplitude = 0.3;
    Envelope envelope;
    double cutoffHz = 4000.0; // one-pole low-pass; glides to cutoffEndHz
    double cutoffEndHz = 4000.0;
    uint32_t seed = 1;
};

class Sound {
public:
    explicit Sound(double seconds);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the loudest sample to `peak` (of full scale).
    void Normalize(double peak);
    std::vector<int16_t> Quantize() const;
    size_t Size() const { return _samples.size(); }

private:
    std::vector<double> _samples;
};

double EnvelopeAt(const Envelope& envelope, double t, double length);
double WaveAt(Wave wave, double phase);

} // namespace synth
