/*
 * Each frame passes the curve's output to the mixer unchanged, so the curve itself must yield
 * decibels; _reportedUnknown carries the warn-once state between frames.
 */
#include "framework/uielements/AudioParameterSetter.h"

#include "engine/core/GameObject.h"
#include "framework/uielements/MixerParameter.h"
#include "framework/uielements/NormalizedPosition.h"

namespace PlimsettGame::UIElements {

void AudioParameterSetter::Update() {
    const float level = curve.Evaluate(NormalizedPosition(variable, min, max));
    MixerParameter::Set(mixer, parameterName, level, TypeName(), GetGameObject().Name(), _reportedUnknown);
}

} // namespace PlimsettGame::UIElements
