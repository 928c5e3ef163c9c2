#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A rectangle of pixels, origin bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool operator==(const PixelRect&) const = default;
};

// Keeps the game at a portrait shape inside a window of any shape. The game takes the window's
// own shape while it lies between a tall phone's (9:19.5) and a tablet's (3:4); beyond that it
// gets the largest area of the nearest of the two, centred, with black bars on the other sides.
class Letterbox {
public:
    static constexpr float PortraitAspect = 9.0f / 16.0f; // width over height
    static constexpr float TallestAspect = 9.0f / 19.5f;
    static constexpr float WidestAspect = 3.0f / 4.0f;

    // The largest centred area of exactly `aspect`.
    static PixelRect Fit(int drawableWidth, int drawableHeight, float aspect);
    // The largest centred area whose shape lies within [TallestAspect, WidestAspect].
    static PixelRect Fit(int drawableWidth, int drawableHeight);
    // A window point (window units, origin top-left, as the window system reports it) in game-area
    // pixels (origin bottom-left). High-DPI windows have more drawable pixels than window units.
    static Vector2 WindowToGame(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                                int drawableHeight, const PixelRect& area);
};

} // namespace engine
