#pragma once

#include "engine/app/Letterbox.h"

namespace engine {

// A window's size in window units and in drawable pixels, and where the game area sits.
struct WindowGeometry {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
    PixelRect area;

    static WindowGeometry For(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
        return {windowWidth, windowHeight, drawableWidth, drawableHeight,
                Letterbox::Fit(drawableWidth, drawableHeight)};
    }
    Vector2 ToGame(Vector2 windowPoint) const {
        return Letterbox::WindowToGame(windowPoint, windowWidth, windowHeight, drawableWidth, drawableHeight,
                                       area);
    }
};

} // namespace engine
