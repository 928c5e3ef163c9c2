#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// One glyph's metrics at the font's bake size, in pixels with y up from the baseline.
struct GlyphInfo {
    uint32_t codepoint = 0;
    int glyphIndex = 0;
    float advance = 0.0f;
    bool hasQuad = false;                             // a space has none
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // the quad, distance-field margin included
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // its place in the atlas, once baked
};

// A TrueType font baked to a signed-distance-field atlas, so text stays sharp at any size.
// Metrics are ready at once (layout works without a GPU); the atlas is baked on first use.
class Font {
public:
    // DejaVu Sans, loaded on first use; nullptr (and one error line) when no font file is found.
    static Font* Default();
    // DejaVu Sans Bold for headings and buttons; the default font when it cannot be found.
    static Font* Bold();
    // Where Default() looks first (before the system font folders); set before the first use.
    static void SetDefaultFontFile(std::string path);

    // nullptr when the data is not a font.
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> ttf, float bakeSize = 48.0f);
    static std::unique_ptr<Font> FromFile(const std::string& path, float bakeSize = 48.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float BakeSize() const { return _bakeSize; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; } // below the baseline, negative
    float LineHeight() const { return _lineHeight; }
    // Distance-field margin in atlas pixels: how far the field reaches beyond an outline.
    float Spread() const { return _spread; }

    // The glyph for a codepoint; characters the font lacks show as '?'.
    const GlyphInfo& Glyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const;
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) const;

    // The one-channel atlas; bakes it (once) and fills the glyphs' atlas coordinates.
    const std::shared_ptr<const Texture>& Atlas() const;
    bool AtlasBaked() const { return _atlas != nullptr; }

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, float bakeSize);
    const GlyphInfo* Find(uint32_t codepoint) const;
    void Bake() const;

    std::unique_ptr<Impl> _impl;
    float _bakeSize;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
    float _spread = 6.0f;
    mutable std::vector<GlyphInfo> _glyphs; // sorted by codepoint
    mutable std::shared_ptr<const Texture> _atlas;
    size_t _fallback = 0;
};

} // namespace engine
