#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for UI values. The component whose value moves is the tween's target, so the
// tween stops once it is destroyed and Tweens::Kill(component) finds it.
class UiTweens {
public:
    // An image's fill amount (bars filling up).
    static Tween FillAmount(Image& image, float end, float duration);
    // An opacity group's alpha (panels fading in and out).
    static Tween Fade(CanvasGroup& group, float end, float duration);
    // A graphic's colour, or only its alpha.
    static Tween ColorTo(Graphic& graphic, const Color& end, float duration);
    static Tween FadeGraphic(Graphic& graphic, float end, float duration);
    // An element's anchored position, in reference pixels.
    static Tween AnchorPosition(RectTransform& rect, Vector2 end, float duration);
};

} // namespace engine::ui
