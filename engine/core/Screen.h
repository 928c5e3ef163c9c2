#pragma once

namespace engine {

// Pixels at each edge of the game area that the device covers (a notch, rounded corners, the
// home indicator): controls that must stay reachable keep inside them.
struct SafeInsets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

// The drawable game area in pixels, set by the host (the letterboxed view in a window).
// Screen coordinates have their origin at the bottom-left corner with y up.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void Set(int width, int height, float dpi = 160.0f);

    // Zero on the desktop; the browser host reports the page's safe-area insets. Set keeps them.
    static const SafeInsets& Insets();
    // Negative or non-finite values count as 0.
    static void SetInsets(const SafeInsets& insets);
};

} // namespace engine
