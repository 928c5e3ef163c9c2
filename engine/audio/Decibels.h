#pragma once

namespace engine {

// Volume levels in decibels relative to full scale, as mixer volumes are authored.
class Decibels {
public:
    // The quietest level: at or below it a sound is silent.
    static constexpr float Silence = -80.0f;
    // The loudest boost a mixer volume may give.
    static constexpr float MaximumBoost = 20.0f;

    // 0 dB is 1; -6.02 dB about 0.5; Silence and below (and NaN) 0.
    static float ToGain(float decibels);
    // The inverse; 0 and below give Silence.
    static float FromGain(float gain);
};

} // namespace engine
