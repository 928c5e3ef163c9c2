/*
 * Loads TrueType fonts through stb_truetype, measures a fixed set of glyphs and bakes them into a
 * distance-field atlas. FromFile and FromMemory validate the data, after which the constructor
 * computes the metrics and a sorted glyph table used for lookups. The atlas waits until Atlas is
 * first called, when Bake packs the glyph images and writes their texture coordinates into that
 * same table. Default and Bold share lazily loaded fonts held in a runtime service.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.Font";

// The `attempted` flags are kept apart from the pointers so that a failed search is remembered
// too; otherwise each call would search the disk and log again.
struct FontLibrary final : RuntimeService {
    std::string overridePath;
    std::unique_ptr<Font> defaultFont;
    bool attempted = false;
    std::unique_ptr<Font> boldFont;
    bool boldAttempted = false;
};

// Latin text, common punctuation and a few symbols games show (currency, arrows, stars, ticks).
std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> codepoints;
    // The ranges leave out 127 to 159, which are control codes without a visible form.
    for (uint32_t c = 32; c < 127; ++c) {
        codepoints.push_back(c);
    }
    for (uint32_t c = 160; c < 384; ++c) {
        codepoints.push_back(c); // Latin-1 and Latin Extended-A
    }
    for (const uint32_t c :
         {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2122u, 0x2190u,
          0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u, 0x2713u, 0x2717u, 0x221Eu, 0x2665u, 0xFFFDu}) {
        codepoints.push_back(c);
    }
    return codepoints;
}

} // namespace

// stb's font info points into the `ttf` bytes rather than copying them, so both live together and
// the bytes must not change while the font exists.
struct Font::Impl {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
};

Font* Font::Default() {
    FontLibrary& library = Runtime::Get().Service<FontLibrary>();
    if (library.attempted) {
        return library.defaultFont.get();
    }
    // Set before searching, so failure also counts as an attempt and later calls return nullptr
    // quietly.
    library.attempted = true;
    std::vector<std::string> candidates;
    if (!library.overridePath.empty()) {
        candidates.push_back(library.overridePath);
    }
    candidates.insert(candidates.end(), {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/TTF/DejaVuSans.ttf", "fonts/DejaVuSans.ttf"});
    for (const std::string& path : candidates) {
        // A file that exists but does not parse also yields nullptr, and the search moves on to
        // the next path.
        if (auto font = FromFile(path)) {
            library.defaultFont = std::move(font);
            return library.defaultFont.get();
        }
    }
    Log::Error(Source, "No font found (looked for DejaVuSans.ttf); text will not be drawn");
    return nullptr;
}

Font* Font::Bold() {
    FontLibrary& library = Runtime::Get().Service<FontLibrary>();
    if (!library.boldAttempted) {
        library.boldAttempted = true;
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
            if (auto font = FromFile(path)) {
                library.boldFont = std::move(font);
                break;
            }
        }
        if (library.boldFont == nullptr) {
            Log::Warning(
                Source,
                "No bold font found (looked for DejaVuSans-Bold.ttf); bold text uses the default font");
        }
    }
    // The fallback asks Default() on each call instead of storing its pointer, so it follows a
    // later change of the default font.
    return library.boldFont != nullptr ? library.boldFont.get() : Default();
}

// Makes the next Default() search again. The old default font is destroyed here, so pointers
// obtained from Default() earlier must no longer be used; the bold font is left alone.
void Font::SetDefaultFontFile(std::string path) {
    FontLibrary& library = Runtime::Get().Service<FontLibrary>();
    library.overridePath = std::move(path);
    library.attempted = false;
    library.defaultFont.reset();
}

std::unique_ptr<Font> Font::FromFile(const std::string& path, float bakeSize) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), bakeSize);
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, float bakeSize) {
    auto impl = std::make_unique<Impl>();
    impl->ttf = std::move(ttf);
    // stb is given a pointer without a length, so data too short to be a font is turned away
    // before it reads anything.
    if (impl->ttf.size() < 12) {
        return nullptr;
    }
    // Index 0 picks the first font of a collection, or the only one in a plain file; a negative
    // offset means the data was not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->ttf.data(), offset) == 0) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Font>(new Font(std::move(impl), std::max(8.0f, bakeSize)));
}

Font::Font(std::unique_ptr<Impl> impl, float bakeSize) : _impl(std::move(impl)), _bakeSize(bakeSize) {
    const stbtt_fontinfo& info = _impl->info;
    _scale = stbtt_ScaleForPixelHeight(&info, _bakeSize);
    // The margin grows with the bake size: 48 gives 6 pixels, while 8 would give 1 and is raised
    // to 2.
    _spread = std::max(2.0f, std::round(_bakeSize / 8.0f));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    // The descent is negative, so subtracting it adds the depth below the baseline.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * _scale;

    const int padding = static_cast<int>(_spread);
    for (const uint32_t codepoint : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        // Index 0 is the font's missing-glyph box. Skipping it lets Glyph fall back to '?'
        // instead. The space is kept regardless, so the table is never empty and a fallback index
        // of 0 stays valid.
        if (index == 0 && codepoint != ' ') {
            continue;
        }
        GlyphInfo glyph;
        glyph.codepoint = codepoint;
        glyph.glyphIndex = index;
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * _scale;
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&info, index, _scale, _scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
        if (ix0 != ix1 && iy0 != iy1) {
            glyph.hasQuad = true;
            // The bitmap box runs y down; flip it to y up and add the field's margin.
            glyph.x0 = static_cast<float>(ix0 - padding);
            glyph.x1 = static_cast<float>(ix1 + padding);
            // For a box from iy0 = -35 to iy1 = 0 and a padding of 6, y0 becomes -6 and y1 becomes
            // 41.
            glyph.y0 = static_cast<float>(-(iy1 + padding));
            glyph.y1 = static_cast<float>(-(iy0 - padding));
        }
        _glyphs.push_back(glyph);
    }
    // Find does a binary search, so the sort must come before the lookup of '?' and before the
    // fallback's position is stored.
    std::sort(_glyphs.begin(), _glyphs.end(),
              [](const GlyphInfo& a, const GlyphInfo& b) { return a.codepoint < b.codepoint; });
    const GlyphInfo* question = Find('?');
    _fallback = question != nullptr ? static_cast<size_t>(question - _glyphs.data()) : 0;
}

Font::~Font() = default;

const GlyphInfo* Font::Find(uint32_t codepoint) const {
    const auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                                     [](const GlyphInfo& g, uint32_t c) { return g.codepoint < c; });
    // The lower bound is the first codepoint not below the wanted one, so it still has to be
    // checked for equality.
    return it != _glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return Find(codepoint) != nullptr;
}

// The table does not grow after construction, so the reference holds for the font's lifetime, and
// Bake's texture coordinates appear in it.
const GlyphInfo& Font::Glyph(uint32_t codepoint) const {
    if (const GlyphInfo* glyph = Find(codepoint)) {
        return *glyph;
    }
    return _glyphs[_fallback];
}

float Font::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, left.glyphIndex, right.glyphIndex)) *
           _scale;
}

// Glyphs have zero texture coordinates until this has run once, so call it before reading them for
// drawing.
const std::shared_ptr<const Texture>& Font::Atlas() const {
    if (!_atlas) {
        Bake();
    }
    return _atlas;
}

// Works in two passes: the first renders the glyphs and assigns them places in rows, the second
// copies them once the needed height is known.
void Font::Bake() const {
    const int padding = static_cast<int>(_spread);
    // Outlines sit at the value 128. With a spread of 6 the field falls by about 21.3 per pixel,
    // so 3 pixels outside an outline it reads 64.
    const float distanceScale = 128.0f / _spread; // the field reaches 0 at `_spread` pixels out
    const int width = 1024;
    struct Placed {
        size_t glyph;
        int x, y, w, h;
        unsigned char* pixels;
    };
    std::vector<Placed> placed;
    int penX = 1;
    int penY = 1;
    int rowHeight = 0;
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        GlyphInfo& glyph = _glyphs[i];
        if (!glyph.hasQuad) {
            continue;
        }
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&_impl->info, _scale, glyph.glyphIndex, padding, 128,
                                               distanceScale, &w, &h, &xoff, &yoff);
        // Without an image there is nothing to draw, so the quad is withdrawn while the glyph
        // keeps its advance.
        if (sdf == nullptr) {
            glyph.hasQuad = false;
            continue;
        }
        // A full row is closed and the next starts below its tallest glyph. The one-pixel gaps
        // keep filtered lookups from picking up a neighbour.
        if (penX + w + 1 > width) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        placed.push_back({i, penX, penY, w, h, sdf});
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    int height = 64;
    // Doubling from 64 keeps the height a power of two: 300 needed rows give 512.
    while (height < penY + rowHeight + 1) {
        height *= 2;
    }
    // Zero is the field's value far outside an outline, so unused space reads as empty.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 0);
    for (const Placed& p : placed) {
        for (int row = 0; row < p.h; ++row) {
            std::copy(p.pixels + row * p.w, p.pixels + (row + 1) * p.w,
                      pixels.begin() + (p.y + row) * width + p.x);
        }
        // The images belong to stb's allocator; this releases each one after its rows have been
        // copied.
        stbtt_FreeSDF(p.pixels, nullptr);
        // Atlas row y is texture v = y / height; the bitmap's first row is the glyph's top.
        GlyphInfo& glyph = _glyphs[p.glyph];
        glyph.u0 = static_cast<float>(p.x) / static_cast<float>(width);
        glyph.u1 = static_cast<float>(p.x + p.w) / static_cast<float>(width);
        glyph.v1 = static_cast<float>(p.y) / static_cast<float>(height);
        glyph.v0 = static_cast<float>(p.y + p.h) / static_cast<float>(height);
    }
    auto atlas = std::make_shared<Texture>(width, height, TextureFormat::R8, std::move(pixels));
    atlas->SetWrap(TextureWrap::Clamp);
    atlas->SetMipmaps(false);
    // Stored last, so AtlasBaked() turns true only after the coordinates have been filled in.
    _atlas = std::move(atlas);
}

} // namespace engine
