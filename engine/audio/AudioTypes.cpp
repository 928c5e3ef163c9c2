/*
 * Hands the type registry one scene component and one data asset, the audio types that authored
 * data can name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioMixerLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.AddComponent<AudioSource>();
    types.AddAsset<AudioMixerLayout>();
}

} // namespace engine
