#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "framework/events/FloatReference.h"

#include <string>

namespace engine {
class AudioMixer;
}

namespace PlimsettGame::UIElements {

// Drives an exposed mixer parameter from a shared value every frame: the value's place between
// min and max (0 to 1) is looked up on the curve, and the result (in dB) is set.
class AudioParameterSetter : public engine::Component {
public:
    // The mixer to drive; null drives the runtime's mixer (the engine has one per game).
    engine::AudioMixer* mixer = nullptr;
    std::string parameterName;
    VariablesReferences::FloatReference variable;
    VariablesReferences::FloatReference min;
    VariablesReferences::FloatReference max;
    engine::AnimationCurve curve;

    void Update() override;

    static void Declare(engine::TypeBuilder<AudioParameterSetter>& type) {
        type.Field("parameterName", &AudioParameterSetter::parameterName)
            .Field("variable", &AudioParameterSetter::variable)
            .Field("min", &AudioParameterSetter::min)
            .Field("max", &AudioParameterSetter::max)
            .Field("curve", &AudioParameterSetter::curve);
    }

private:
    bool _reportedUnknown = false;
};

} // namespace PlimsettGame::UIElements
