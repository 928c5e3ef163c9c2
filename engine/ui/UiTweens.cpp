/*
 * Each shortcut hands Tweens::To a getter, a setter, an end value and a duration, with the
 * component first as the tween's target. The lambdas run long after the call has returned, so they
 * capture a plain pointer by value. That pointer is good only while the component lives, which is
 * why the component must also be the target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    Image* target = &image;
    return Tweens::To(
        image, [target] { return target->FillAmount(); },
        [target](float value) { target->SetFillAmount(value); }, end, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* target = &group;
    return Tweens::To(
        group, [target] { return target->Alpha(); }, [target](float value) { target->SetAlpha(value); }, end,
        duration);
}

Tween UiTweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* target = &graphic;
    return Tweens::To(
        graphic, [target] { return target->GetColor(); },
        [target](const Color& value) { target->SetColor(value); }, end, duration);
}

// The setter reads the colour afresh on every step and replaces only its alpha, so a change made
// to red, green or blue while the fade runs is kept.
Tween UiTweens::FadeGraphic(Graphic& graphic, float end, float duration) {
    Graphic* target = &graphic;
    return Tweens::To(
        graphic, [target] { return target->GetColor().a; },
        [target](float value) {
            Color color = target->GetColor();
            color.a = value;
            target->SetColor(color);
        },
        end, duration);
}

Tween UiTweens::AnchorPosition(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* target = &rect;
    return Tweens::To(
        rect, [target] { return target->anchoredPosition; },
        [target](Vector2 value) { target->anchoredPosition = value; }, end, duration);
}

} // namespace engine::ui
