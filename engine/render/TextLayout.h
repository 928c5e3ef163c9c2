#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// Where the text block sits relative to its position, and how its lines align.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float size = 32.0f; // the font's pixel height, in the caller's units
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    float maxWidth = 0.0f; // wrap lines at spaces beyond this width; 0 never wraps
};

// One glyph placed in the text's own space (y up, origin at the anchor point).
struct GlyphQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    uint32_t codepoint = 0;
};

class TextLayout {
public:
    // Places the glyphs of UTF-8 text (lines split at '\n') into `out` (cleared first) and
    // returns the block's width and height.
    static Vector2 Build(const Font& font, std::string_view text, const TextStyle& style,
                         std::vector<GlyphQuad>& out);
    static Vector2 Measure(const Font& font, std::string_view text, const TextStyle& style);
    // Decodes the codepoint at `at` and moves past it; malformed bytes read as U+FFFD.
    static uint32_t NextCodepoint(std::string_view text, size_t& at);
};

} // namespace engine
