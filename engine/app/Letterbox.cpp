/*
 * Computes the centred area the game draws in and maps window points into it. The area comes from
 * the drawable size, with sizes below 1 raised to 1 so that no division meets a zero.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Letterbox::Fit(int drawableWidth, int drawableHeight, float aspect) {
    const int width = std::max(1, drawableWidth);
    const int height = std::max(1, drawableHeight);
    PixelRect area{0, 0, width, height};
    // Too wide for the aspect, so the height is kept: 1920x1080 at 0.75 gives width 810 and x 555.
    if (static_cast<float>(width) > static_cast<float>(height) * aspect) {
        area.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
        area.x = (width - area.width) / 2;
    } else {
        area.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect)));
        area.y = (height - area.height) / 2;
    }
    return area;
}

PixelRect Letterbox::Fit(int drawableWidth, int drawableHeight) {
    const float aspect =
        static_cast<float>(std::max(1, drawableWidth)) / static_cast<float>(std::max(1, drawableHeight));
    // A shape already within the limits passes the clamp unchanged and so gets the whole drawable.
    return Fit(drawableWidth, drawableHeight, std::clamp(aspect, TallestAspect, WidestAspect));
}

Vector2 Letterbox::WindowToGame(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                                int drawableHeight, const PixelRect& area) {
    const float scaleX = static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowHeight));
    const float drawableX = windowPoint.x * scaleX;
    // Flips y before scaling. Points on the bars come out negative or beyond the area, not
    // clamped.
    const float drawableY = (static_cast<float>(windowHeight) - windowPoint.y) * scaleY;
    return {drawableX - static_cast<float>(area.x), drawableY - static_cast<float>(area.y)};
}

} // namespace engine
