/*
 * Poses four limbs from one sine wave, with no stored animation state beyond the phase given at
 * construction. A limb missing from the model leaves a null pointer, which Update skips.
 */
#include "examples/track/RunCycle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace examples {

void RunCycle::Start() {
    engine::Transform& root = GetTransform();
    _leftArm = root.Find("Hips/Spine/LeftArm");
    _rightArm = root.Find("Hips/Spine/RightArm");
    _leftLeg = root.Find("Hips/LeftLeg");
    _rightLeg = root.Find("Hips/RightLeg");
}

void RunCycle::Update() {
    // The sine turns 11 radians a second, about 1.75 strides, and swings 35 degrees each way.
    const float swing = std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * 11.0f + _phase) * 35.0f;
    if (_leftLeg != nullptr && _rightLeg != nullptr) {
        _leftLeg->SetLocalEulerAngles({swing, 0.0f, 0.0f});
        _rightLeg->SetLocalEulerAngles({-swing, 0.0f, 0.0f});
    }
    if (_leftArm != nullptr) {
        // The left arm moves against the left leg, at most 21 degrees.
        _leftArm->SetLocalEulerAngles({-swing * 0.6f, 0.0f, 0.0f});
    }
    if (_rightArm != nullptr) {
        // The gun arm stays raised, aiming ahead.
        _rightArm->SetLocalEulerAngles({-80.0f + swing * 0.1f, 0.0f, 0.0f});
    }
}

} // namespace examples
