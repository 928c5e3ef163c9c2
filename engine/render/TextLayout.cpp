/*
 * Breaks UTF-8 text into lines and places a quad for each drawable glyph around the anchor point.
 * Build and Measure share one Layout routine, so a measured size matches what Build places for the
 * same input. Layout finds the lines once to count them and get the widest, then again to place
 * glyphs, because the first baseline depends on the line count. Breaking and placement work in the
 * font's own units, and the requested size is applied only to the results.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint32_t Replacement = 0xFFFD;

// Byte offsets: [begin, end) is laid out, and a newline or wrapping space at `end` is skipped.
// Since the last line's `next` is size + 1, "a\n" (size 2) gives a first line with next = 2 and
// then an empty second line with next = 3.
struct Line {
    size_t begin;
    size_t end;
    size_t next; // where the following line starts; past the text's end after the last line
    float width;
};

// Moves `previous` on to this glyph, so consecutive calls kern each pair. Callers start a line
// with null, which leaves its first glyph unkerned.
float Advance(const Font& font, const GlyphInfo*& previous, uint32_t codepoint) {
    const GlyphInfo& glyph = font.Glyph(codepoint);
    float advance = glyph.advance;
    if (previous != nullptr) {
        advance += font.Kerning(*previous, glyph);
    }
    previous = &glyph;
    return advance;
}

float MeasureRange(const Font& font, std::string_view text, size_t begin, size_t end) {
    float width = 0.0f;
    const GlyphInfo* previous = nullptr;
    for (size_t at = begin; at < end;) {
        width += Advance(font, previous, TextLayout::NextCodepoint(text, at));
    }
    return width;
}

// The line starting at `begin`: up to the next newline, wrapped at the last space that fits
// (or inside a word longer than a whole line). Lines are found one at a time so that laying out
// text needs no memory of its own.
Line NextLine(const Font& font, std::string_view text, size_t begin, float maxWidth) {
    size_t paragraphEnd = text.find('\n', begin);
    if (paragraphEnd == std::string_view::npos) {
        paragraphEnd = text.size();
    }
    if (maxWidth > 0.0f) {
        float width = 0.0f;
        size_t lastSpace = std::string_view::npos;
        const GlyphInfo* previous = nullptr;
        for (size_t at = begin; at < paragraphEnd;) {
            const size_t glyphStart = at;
            const uint32_t codepoint = TextLayout::NextCodepoint(text, at);
            const float advance = Advance(font, previous, codepoint);
            // A space never forces a break, so trailing spaces may run past the limit. Requiring
            // glyphStart > begin keeps at least one glyph on the line; without it a glyph wider
            // than the limit would stall the callers' loops. With a limit of 10 and unkerned
            // advances of 3, "ab cd" reaches 12 at 'c' and breaks at the space, while "abcd"
            // breaks before 'd'.
            if (codepoint != ' ' && width + advance > maxWidth && glyphStart > begin) {
                if (lastSpace != std::string_view::npos) {
                    // `width` already counts the space and the start of the next word, so the kept
                    // part is measured again.
                    return {begin, lastSpace, lastSpace + 1, MeasureRange(font, text, begin, lastSpace)};
                }
                return {begin, glyphStart, glyphStart, width};
            }
            if (codepoint == ' ') {
                lastSpace = glyphStart;
            }
            width += advance;
        }
    }
    return {begin, paragraphEnd, paragraphEnd + 1, MeasureRange(font, text, begin, paragraphEnd)};
}

float HorizontalFactor(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// The share of the block's height lying above the anchor: 0 hangs the block below it, 1 stands the
// block on top of it.
float VerticalFactor(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 0.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    default:
        return 1.0f;
    }
}

Vector2 Layout(const Font& font, std::string_view text, const TextStyle& style, std::vector<GlyphQuad>* out) {
    const float scale = style.size / font.BakeSize();
    // The limit is converted to font units: at scale 0.5, 100 becomes 200. The lower bound avoids
    // dividing by zero at size 0, and a limit of 0 stays 0, which turns wrapping off.
    const float maxWidth = style.maxWidth / std::max(scale, 1e-6f);
    int lineCount = 0;
    float blockWidth = 0.0f;
    for (size_t at = 0;;) {
        const Line line = NextLine(font, text, at, maxWidth);
        ++lineCount;
        blockWidth = std::max(blockWidth, line.width);
        if (line.next > text.size()) {
            break;
        }
        at = line.next;
    }
    const float lineStep = font.LineHeight() * style.lineSpacing;
    // Empty text still counts as one line, so it has height but no width. With ascent 40, descent
    // -10 and a step of 60, three lines are 50 + 120 = 170 high.
    const float blockHeight = (font.Ascent() - font.Descent()) + lineStep * static_cast<float>(lineCount - 1);
    if (out != nullptr) {
        // The block's top edge in text space: anchored at the top, middle or bottom.
        const float top = blockHeight * VerticalFactor(style.anchor);
        const float alignment = HorizontalFactor(style.anchor);
        int index = 0;
        for (size_t at = 0;; ++index) {
            const Line line = NextLine(font, text, at, maxWidth);
            float penX = -line.width * alignment;
            // For the 170-high block anchored in the middle, top is 85 and the baselines fall at
            // 45, -15 and -75.
            const float baseline = top - font.Ascent() - lineStep * static_cast<float>(index);
            const GlyphInfo* previous = nullptr;
            for (size_t i = line.begin; i < line.end;) {
                const uint32_t codepoint = TextLayout::NextCodepoint(text, i);
                const GlyphInfo& glyph = font.Glyph(codepoint);
                if (previous != nullptr) {
                    penX += font.Kerning(*previous, glyph);
                }
                previous = &glyph;
                // A glyph without a quad, such as a blank, still moves the pen below.
                if (glyph.hasQuad) {
                    out->push_back({(penX + glyph.x0) * scale, (baseline + glyph.y0) * scale,
                                    (penX + glyph.x1) * scale, (baseline + glyph.y1) * scale,
                                    glyph.codepoint});
                }
                penX += glyph.advance;
            }
            if (line.next > text.size()) {
                break;
            }
            at = line.next;
        }
    }
    return {blockWidth * scale, blockHeight * scale};
}

} // namespace

Vector2 TextLayout::Build(const Font& font, std::string_view text, const TextStyle& style,
                          std::vector<GlyphQuad>& out) {
    out.clear();
    return Layout(font, text, style, &out);
}

Vector2 TextLayout::Measure(const Font& font, std::string_view text, const TextStyle& style) {
    return Layout(font, text, style, nullptr);
}

// Needs `at` inside the text. Every path advances by at least one byte, which the scanning loops
// rely on to end.
uint32_t TextLayout::NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) {
        return static_cast<uint8_t>(text[i]);
    };
    const uint8_t lead = byte(at);
    int length = 0;
    uint32_t codepoint = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++at;
        return Replacement;
    }
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        // Only the lead byte is consumed on a bad continuation, so the byte that broke the
        // sequence, perhaps a newline, is decoded on its own next.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        // E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += static_cast<size_t>(length);
    // Indexed by sequence length: C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is
    // rejected.
    static constexpr uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < smallest[length] || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        return Replacement; // overlong forms and surrogates
    }
    return codepoint;
}

} // namespace engine
