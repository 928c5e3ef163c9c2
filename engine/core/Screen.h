#pragma once

namespace engine {

// The drawable game area in pixels, set by the host (the letterboxed 9:16 view in a window).
// Screen coordinates have their origin at the bottom-left corner with y up.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void Set(int width, int height, float dpi = 160.0f);
};

} // namespace engine
