#pragma once

namespace engine {

class TypeRegistry;

// Adds the audio source component and the mixer layout asset, so authored data can place
// sound sources and set the mixer up.
void RegisterAudioTypes(TypeRegistry& types);

} // namespace engine
