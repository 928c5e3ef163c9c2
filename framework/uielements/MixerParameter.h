#pragma once

#include <string>
#include <string_view>

namespace engine {
class AudioMixer;
}

namespace PlimsettGame::UIElements {

// Sets a mixer's exposed parameter for a value-driven component. An unknown parameter is
// reported once per component (`reported` remembers it) rather than every frame.
class MixerParameter {
public:
    MixerParameter() = delete;

    // `mixer` null means the runtime's mixer.
    static void Set(engine::AudioMixer* mixer, const std::string& parameterName, float decibels,
                    std::string_view owner, const std::string& objectName, bool& reported);
};

} // namespace PlimsettGame::UIElements
