/*
 * Sets a mixer up from authored lists in two passes: groups first, then the parameters that name
 * them. An entry that cannot be applied is skipped with a message and the rest still go in, so a
 * bad entry leaves a partly built mixer rather than none. Enabling the asset runs this on the
 * audio system's own mixer and drops the returned list, as its messages are logged by then.
 */
#include "engine/audio/AudioMixerLayout.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void AudioGroupLayout::Declare(TypeBuilder<AudioGroupLayout>& type) {
    type.Field("name", &AudioGroupLayout::name)
        .Field("parent", &AudioGroupLayout::parent)
        .Field("volume", &AudioGroupLayout::volume);
}

void AudioParameterLayout::Declare(TypeBuilder<AudioParameterLayout>& type) {
    type.Field("name", &AudioParameterLayout::name).Field("group", &AudioParameterLayout::group);
}

std::vector<std::string> AudioMixerLayout::ApplyTo(AudioMixer& mixer) const {
    std::vector<std::string> problems;
    const std::string owner = Name().empty() ? std::string("AudioMixerLayout") : Name();
    for (const AudioGroupLayout& group : groups) {
        // An empty parent counts as Master. Only groups already in the mixer are found: with "Ui"
        // listed before its parent "Sfx", Ui is reported and skipped unless Sfx was added earlier.
        const int parent = mixer.FindGroup(group.parent.empty() ? "Master" : group.parent);
        if (group.name.empty()) {
            problems.push_back(owner + ": a group has no name");
            continue;
        }
        if (parent < 0) {
            problems.push_back(owner + ": group '" + group.name + "' names the unknown parent '" +
                               group.parent + "' (parents come before their children)");
            continue;
        }
        const int added = mixer.AddGroup(group.name, parent);
        if (added < 0) {
            problems.push_back(owner + ": group '" + group.name + "' does not fit; the mixer holds " +
                               std::to_string(AudioMixer::MaximumGroups) + " groups");
            continue;
        }
        // AddGroup also returns an existing group of that name, so applying a layout again puts
        // its volume back to the authored one. This has to precede the exposing below, because a
        // parameter's initial value is the volume at that moment.
        mixer.SetGroupVolume(added, group.volume);
    }
    for (const AudioParameterLayout& parameter : exposedParameters) {
        const int group = mixer.FindGroup(parameter.group);
        if (group < 0) {
            problems.push_back(owner + ": parameter '" + parameter.name + "' names the unknown group '" +
                               parameter.group + "'");
        } else if (!mixer.ExposeVolume(parameter.name, group)) {
            float existing = 0.0f;
            // The value read is not used; success only shows that the name is already exposed,
            // which sets a repeat apart from a real failure.
            if (!mixer.GetFloat(parameter.name, existing)) {
                problems.push_back(owner + ": parameter '" + parameter.name + "' cannot be exposed");
            }
            // A parameter exposed before (the same layout loaded again) is kept as it is.
        }
    }
    for (const std::string& problem : problems) {
        Log::Error("engine.AudioMixerLayout", problem);
    }
    return problems;
}

void AudioMixerLayout::OnEnable() {
    ApplyTo(AudioSystem::Get().Mixer());
}

void AudioMixerLayout::Declare(TypeBuilder<AudioMixerLayout>& type) {
    type.Field("groups", &AudioMixerLayout::groups)
        .Field("exposedParameters", &AudioMixerLayout::exposedParameters);
}

} // namespace engine
