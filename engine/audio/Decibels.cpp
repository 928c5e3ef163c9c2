/*
 * Converts between decibels and linear gain at 20 dB per factor of ten, so +20 dB is a gain of 10;
 * NaN counts as silence both ways.
 */
#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float Decibels::ToGain(float decibels) {
    if (!(decibels > Silence)) {
        return 0.0f;
    }
    return std::pow(10.0f, std::fmin(decibels, MaximumBoost) / 20.0f);
}

float Decibels::FromGain(float gain) {
    if (!(gain > 0.0f)) {
        return Silence;
    }
    return std::fmax(20.0f * std::log10(gain), Silence);
}

} // namespace engine
