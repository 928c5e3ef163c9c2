#pragma once

#include "engine/data/DataAsset.h"

#include <string>
#include <vector>

namespace engine {

class AudioMixer;
template <typename T>
class TypeBuilder;

struct AudioGroupLayout {
    std::string name;
    std::string parent = "Master";
    float volume = 0.0f; // dB

    static void Declare(TypeBuilder<AudioGroupLayout>& type);
};

struct AudioParameterLayout {
    std::string name;  // what game code and authored setters call it
    std::string group; // the group whose volume it sets

    static void Declare(TypeBuilder<AudioParameterLayout>& type);
};

// The game's mixer as authored data: its groups under the master group, with their volumes, and
// the names of the volumes that game code sets. Loading the asset sets the running mixer up.
//     { "type": "AudioMixerLayout", "fields": {
//         "groups": [ { "name": "Sfx", "volume": -3 }, { "name": "Ui", "parent": "Sfx" } ],
//         "exposedParameters": [ { "name": "SfxVolume", "group": "Sfx" } ] } }
class AudioMixerLayout final : public DataAsset {
public:
    std::vector<AudioGroupLayout> groups;
    std::vector<AudioParameterLayout> exposedParameters;

    // Adds the groups and parameters; returns what could not be set up (also logged as errors).
    std::vector<std::string> ApplyTo(AudioMixer& mixer) const;
    void OnEnable() override;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<AudioMixerLayout>& type);
};

} // namespace engine
