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

// Keeps the game at its portrait shape inside a window of any shape: the largest 9:16 area,
// centred, with black bars on the other sides.
class Letterbox {
public:
    static constexpr float PortraitAspect = 9.0f / 16.0f; // width over height

    static PixelRect Fit(int drawableWidth, int drawableHeight, float aspect = PortraitAspect);
    // A window point (window units, origin top-left, as the window system reports it) in game-area
    // pixels (origin bottom-left). High-DPI windows have more drawable pixels than window units.
    static Vector2 WindowToGame(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                                int drawableHeight, const PixelRect& area);
};

} // namespace engine
