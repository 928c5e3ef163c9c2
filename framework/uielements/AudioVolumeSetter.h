#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "framework/events/FloatReference.h"

#include <string>

namespace engine {
class AudioMixer;
}

namespace PlimsettGame::UIElements {

// Drives an exposed mixer volume from a shared linear volume every frame: 1 is 0 dB, 0.5 about
// -6 dB, and 0 or less silence (-80 dB).
class AudioVolumeSetter : public engine::Component {
public:
    // The mixer to drive; null drives the runtime's mixer (the engine has one per game).
    engine::AudioMixer* mixer = nullptr;
    std::string parameterName;
    VariablesReferences::FloatReference variable;

    void Update() override;

    // The level in dB of a linear volume.
    static float ToDecibels(float volume);

    static void Declare(engine::TypeBuilder<AudioVolumeSetter>& type) {
        type.Field("parameterName", &AudioVolumeSetter::parameterName)
            .Field("variable", &AudioVolumeSetter::variable);
    }

private:
    bool _reportedUnknown = false;
};

} // namespace PlimsettGame::UIElements
