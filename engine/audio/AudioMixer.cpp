/*
 * Holds a tree of volume groups in a flat list, where a group's index is its id. Volumes are in
 * decibels; adding a group or setting a volume recomputes the linear gains, so Gain is a plain
 * lookup. Exposed parameters are names for group volumes: they read and write the group itself and
 * store only the volume to return to.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// GroupName returns a reference, so an unknown group needs an empty string that outlives the call.
const std::string NoName;
}

// The root has parent -1 and starts at 0 dB, which is gain 1.
AudioMixer::AudioMixer() {
    _groups.reserve(MaximumGroups);
    _groups.push_back({"Master", -1, 0.0f, 1.0f});
}

// A name already in use returns the existing group, and the parent given is then ignored. Groups
// are only appended, so indices stay valid.
int AudioMixer::AddGroup(std::string_view name, int parent) {
    if (const int existing = FindGroup(name); existing >= 0) {
        return existing;
    }
    if (!IsGroup(parent) || GroupCount() >= MaximumGroups) {
        return -1;
    }
    _groups.push_back({std::string(name), parent, 0.0f, 1.0f});
    RefreshGains();
    return GroupCount() - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < _groups.size(); ++i) {
        if (_groups[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& AudioMixer::GroupName(int group) const {
    return IsGroup(group) ? _groups[static_cast<size_t>(group)].name : NoName;
}

int AudioMixer::GroupParent(int group) const {
    return IsGroup(group) ? _groups[static_cast<size_t>(group)].parent : -1;
}

float AudioMixer::GroupVolume(int group) const {
    return IsGroup(group) ? _groups[static_cast<size_t>(group)].volume : Decibels::Silence;
}

void AudioMixer::SetGroupVolume(int group, float decibels) {
    // NaN would pass through the clamp and spread to the gains of the groups below.
    if (!IsGroup(group) || std::isnan(decibels)) {
        return;
    }
    _groups[static_cast<size_t>(group)].volume =
        std::clamp(decibels, Decibels::Silence, Decibels::MaximumBoost);
    RefreshGains();
}

float AudioMixer::Gain(int group) const {
    return IsGroup(group) ? _groups[static_cast<size_t>(group)].gain : 0.0f;
}

bool AudioMixer::ExposeVolume(std::string name, int group) {
    if (!IsGroup(group) || name.empty() || HasParameter(name)) {
        return false;
    }
    // The volume at this moment is what ClearFloat later restores.
    _parameters.push_back({std::move(name), group, GroupVolume(group)});
    return true;
}

bool AudioMixer::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

// True means the name exists and the value is a number; an out-of-range value is still clamped, so
// GetFloat may return a different one.
bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr || std::isnan(value)) {
        return false;
    }
    SetGroupVolume(parameter->group, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    value = GroupVolume(parameter->group);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    SetGroupVolume(parameter->group, parameter->initial);
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : _parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

void AudioMixer::RefreshGains() {
    // A parent always comes before its children, so one pass in order is enough.
    for (Group& group : _groups) {
        // The parent's gain already includes its own ancestors: a parent at 0.5 and a child whose
        // volume alone gives 0.5 make 0.25.
        const float parentGain = group.parent >= 0 ? _groups[static_cast<size_t>(group.parent)].gain : 1.0f;
        group.gain = parentGain * Decibels::ToGain(group.volume);
    }
}

} // namespace engine
