#include "Recipes.h"

#include "Synth.h"

namespace synth {

namespace {

// Musical pitches used below.
constexpr double C4 = 261.63, Eb4 = 311.13, G4 = 392.00, C5 = 523.25, E5 = 659.25, G5 = 783.99, B5 = 987.77,
                 C6 = 1046.50, E6 = 1318.51;

// The loudest sample of every clip, a little under full scale so overlapping shots stay clean.
constexpr double Peak = 0.7;

Envelope Percussive(double decay, double release = 0.01) {
    return {0.001, decay, release};
}

// Fired several times a second: a short, soft "pew" over a puff of noise.
std::vector<int16_t> Shot() {
    Sound sound(0.12);
    sound.Add(Tone{0.0, 0.12, 1400.0, 260.0, Wave::Square, 0.35, Percussive(0.03), 0.0, 0.0});
    sound.Add(Noise{0.0, 0.08, 0.5, Percussive(0.015), 6000.0, 900.0, 11u});
    sound.Normalize(Peak * 0.8);
    return sound.Quantize();
}

// A bullet landing: a low thump with a click on top.
std::vector<int16_t> Hit() {
    Sound sound(0.14);
    sound.Add(Tone{0.0, 0.14, 190.0, 55.0, Wave::Sine, 0.9, Percussive(0.04), 0.0, 0.0});
    sound.Add(Noise{0.0, 0.03, 0.6, Percussive(0.006), 3000.0, 1200.0, 23u});
    sound.Normalize(Peak);
    return sound.Quantize();
}

// Money collected: the classic two-note chime.
std::vector<int16_t> Coin() {
    Sound sound(0.32);
    sound.Add(Tone{0.0, 0.07, B5, B5, Wave::Square, 0.3, Percussive(0.05, 0.005), 0.0, 0.0});
    sound.Add(Tone{0.06, 0.26, E6, E6, Wave::Square, 0.3, Percussive(0.09, 0.05), 0.0, 0.0});
    sound.Add(Tone{0.06, 0.26, E6 * 2.0, E6 * 2.0, Wave::Sine, 0.08, Percussive(0.05, 0.05), 0.0, 0.0});
    sound.Normalize(Peak);
    return sound.Quantize();
}

// An upgrade bought: a quick rising arpeggio.
std::vector<int16_t> Upgrade() {
    Sound sound(0.5);
    const double notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.08 * i;
        const double length = i == 3 ? 0.18 : 0.1;
        sound.Add(
            Tone{start, length, notes[i], notes[i], Wave::Triangle, 0.5, Percussive(0.08, 0.03), 0.0, 0.0});
        sound.Add(Tone{start, length, notes[i] * 2.0, notes[i] * 2.0, Wave::Sine, 0.12,
                       Percussive(0.05, 0.03), 0.0, 0.0});
    }
    sound.Normalize(Peak);
    return sound.Quantize();
}

// A UI tap: a tiny blip.
std::vector<int16_t> Click() {
    Sound sound(0.045);
    sound.Add(Tone{0.0, 0.045, 1800.0, 1100.0, Wave::Sine, 0.7, Percussive(0.012, 0.008), 0.0, 0.0});
    sound.Add(Noise{0.0, 0.01, 0.25, Percussive(0.002, 0.003), 8000.0, 8000.0, 5u});
    sound.Normalize(Peak * 0.8);
    return sound.Quantize();
}

// A level won: an arpeggio into a held major chord.
std::vector<int16_t> Success() {
    Sound sound(1.1);
    const double notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        sound.Add(
            Tone{0.11 * i, 0.16, notes[i], notes[i], Wave::Square, 0.25, Percussive(0.12, 0.04), 0.0, 0.0});
    }
    const double chord[] = {C5, E5, G5, C6};
    for (const double note : chord) {
        sound.Add(Tone{0.33, 0.77, note, note, Wave::Triangle, 0.3, {0.01, 0.5, 0.3}, 5.5, 0.004});
    }
    sound.Normalize(Peak);
    return sound.Quantize();
}

// A level lost: three falling notes that sag at the end.
std::vector<int16_t> Fail() {
    Sound sound(1.0);
    sound.Add(Tone{0.0, 0.22, G4, G4, Wave::Saw, 0.4, {0.005, 0.4, 0.04}, 0.0, 0.0});
    sound.Add(Tone{0.22, 0.22, Eb4, Eb4, Wave::Saw, 0.4, {0.005, 0.4, 0.04}, 0.0, 0.0});
    sound.Add(Tone{0.44, 0.56, C4, C4 * 0.84, Wave::Saw, 0.45, {0.005, 0.45, 0.25}, 4.0, 0.01});
    sound.Normalize(Peak);
    return sound.Quantize();
}

} // namespace

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"shot", &Shot},   {"hit", &Hit},         {"coin", &Coin}, {"upgrade", &Upgrade},
        {"click", &Click}, {"success", &Success}, {"fail", &Fail},
    };
    return recipes;
}

} // namespace synth
