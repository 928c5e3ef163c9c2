#pragma once

namespace engine {

template <typename E>
class EnumBuilder;

// How a blend between two virtual cameras moves from the old view to the new one.
enum class CameraBlendEase {
    EaseInOut, // starts and ends gently
    Linear,
    EaseIn,  // starts gently, arrives at full speed
    EaseOut, // leaves at full speed, arrives gently
};
void DeclareEnum(EnumBuilder<CameraBlendEase>& values);

// The weight of the new view at blend progress t in [0, 1].
float EvaluateCameraBlendEase(CameraBlendEase ease, float t);

} // namespace engine
