/*
 * Writes one value to a mixer and limits warnings through a flag that the caller owns and must
 * keep between calls.
 */
#include "framework/uielements/MixerParameter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace PlimsettGame::UIElements {

void MixerParameter::Set(engine::AudioMixer* mixer, const std::string& parameterName, float decibels,
                         std::string_view owner, const std::string& objectName, bool& reported) {
    engine::AudioMixer& target = mixer != nullptr ? *mixer : engine::AudioSystem::Get().Mixer();
    if (target.SetFloat(parameterName, decibels)) {
        reported = false;
        return;
    }
    // A failed set warns only when the parameter is unknown; after any other failure the flag
    // stays as it was.
    if (!reported && !target.HasParameter(parameterName)) {
        reported = true;
        engine::Log::Warning(owner,
                             objectName + ": the mixer has no exposed parameter '" + parameterName + "'.");
    }
}

} // namespace PlimsettGame::UIElements
