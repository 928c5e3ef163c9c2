/*
 * Each frame converts a shared linear volume to decibels and passes it to MixerParameter.
 */
#include "framework/uielements/AudioVolumeSetter.h"

#include "engine/core/GameObject.h"
#include "framework/uielements/MixerParameter.h"

#include <cmath>

namespace PlimsettGame::UIElements {

void AudioVolumeSetter::Update() {
    MixerParameter::Set(mixer, parameterName, ToDecibels(variable.Value()), TypeName(),
                        GetGameObject().Name(), _reportedUnknown);
}

// The zero test also keeps log10 away from inputs without a finite result.
float AudioVolumeSetter::ToDecibels(float volume) {
    return volume > 0.0f ? 20.0f * std::log10(volume) : -80.0f;
}

} // namespace PlimsettGame::UIElements
