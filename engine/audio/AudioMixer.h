#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Groups that sounds are routed to, each with a volume in dB, nested under the master group:
// a sound's gain is the product of its group's gain and those of the groups above it. Exposed
// parameters give a group's volume a name that game code and authored data set by name.
class AudioMixer {
public:
    static constexpr int Master = 0;
    static constexpr int MaximumGroups = 16;

    AudioMixer();

    // A new group under `parent`, or the group of that name if there is one already; -1 when the
    // parent is unknown or the mixer is full.
    int AddGroup(std::string_view name, int parent = Master);
    // -1 when there is none.
    int FindGroup(std::string_view name) const;
    int GroupCount() const { return static_cast<int>(_groups.size()); }
    bool IsGroup(int group) const { return group >= 0 && group < GroupCount(); }
    const std::string& GroupName(int group) const;
    int GroupParent(int group) const;

    // The group's own volume in dB, kept within [Decibels::Silence, Decibels::MaximumBoost].
    float GroupVolume(int group) const;
    void SetGroupVolume(int group, float decibels);
    // The linear gain of a sound routed to `group` (0 for an unknown group).
    float Gain(int group) const;

    // Names `group`'s volume; false when the name is taken or the group unknown.
    bool ExposeVolume(std::string name, int group);
    bool HasParameter(std::string_view name) const;
    // In dB. False, changing nothing, for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Returns the parameter to the value it had when it was exposed.
    bool ClearFloat(std::string_view name);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float volume = 0.0f;
        float gain = 1.0f; // including the parents'
    };
    struct Parameter {
        std::string name;
        int group = 0;
        float initial = 0.0f;
    };

    const Parameter* FindParameter(std::string_view name) const;
    void RefreshGains();

    std::vector<Group> _groups;
    std::vector<Parameter> _parameters;
};

} // namespace engine
