/*
 * Turns blend progress into the weight of the new view along one of four curves, and names those
 * curves for authored data.
 */
#include "engine/camera/CameraBlendEase.h"

#include "engine/core/Mathf.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void DeclareEnum(EnumBuilder<CameraBlendEase>& values) {
    values.Value("EaseInOut", CameraBlendEase::EaseInOut)
        .Value("Linear", CameraBlendEase::Linear)
        .Value("EaseIn", CameraBlendEase::EaseIn)
        .Value("EaseOut", CameraBlendEase::EaseOut);
}

float EvaluateCameraBlendEase(CameraBlendEase ease, float t) {
    // Without this, progress past the end would overshoot: 1.2 would give 1.44 with EaseIn.
    t = Mathf::Clamp01(t);
    switch (ease) {
    case CameraBlendEase::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
    case CameraBlendEase::Linear:
        return t;
    case CameraBlendEase::EaseIn:
        return t * t;
    case CameraBlendEase::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    }
    // Reached only by a value outside the enum.
    return t;
}

} // namespace engine
