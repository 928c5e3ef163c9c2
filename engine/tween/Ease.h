#pragma once

#include <cstdint>

namespace engine {

// The shape of a tween's progress over its normalised time. A tween that is given no ease uses the
// tween system's default, OutQuad (Tweens::DefaultEase); a sequence's own ease defaults to Linear so
// that its members read as they were authored. Back and elastic shapes overshoot past the end.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

} // namespace engine
