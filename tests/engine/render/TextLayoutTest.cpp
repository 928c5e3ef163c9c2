/*
 * Checks the way from UTF-8 bytes to placed glyph quads, and the font data behind it. The decoder
 * is tested alone, with a table of valid and malformed strings. The layout tests share one default
 * font and scale its bake-size metrics by style.size / BakeSize() to get the expected sizes. Quads
 * reach past the glyph outlines by the font's spread, which is why many tolerances contain that
 * term. The atlas test has to look at the font before it asks for the atlas, since asking bakes
 * it.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GlyphQuad;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextStyle;

struct DecodeCase {
    const char* name;
    std::string text;
    std::vector<uint32_t> codepoints;
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesEveryCodepointAndReplacesMalformedBytes) {
    const DecodeCase& c = GetParam();
    std::vector<uint32_t> decoded;
    // NextCodepoint moves `at` forward itself, so the loop has no step of its own. A decoder that
    // stayed put on a bad byte would never end here.
    for (size_t at = 0; at < c.text.size();) {
        decoded.push_back(TextLayout::NextCodepoint(c.text, at));
    }
    EXPECT_EQ(decoded, c.codepoints);
}

// For the euro sign, E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC. Malformed input differs in how
// much one U+FFFD covers: a sequence cut off by the end of the text gives one per byte, while a
// complete overlong or surrogate sequence gives one for the whole. The lone continuation literal
// is split because "\x80b" would be read as a single hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8DecodeTest,
                         ::testing::Values(DecodeCase{"Ascii", "Go!", {'G', 'o', '!'}},
                                           DecodeCase{"TwoBytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
                                           DecodeCase{"ThreeBytes", "5\xE2\x82\xAC", {'5', 0x20AC}},
                                           DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
                                           DecodeCase{"LoneContinuation",
                                                      "a\x80"
                                                      "b",
                                                      {'a', 0xFFFD, 'b'}},
                                           DecodeCase{"Truncated", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
                                           DecodeCase{"Overlong", "\xC0\xAF", {0xFFFD}},
                                           DecodeCase{"Surrogate", "\xED\xA0\x80", {0xFFFD}}),
                         [](const auto& test) { return std::string(test.param.name); });

class TextLayoutTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        font = engine::Font::Default();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // font without checking it.
        ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) must be installed";
    }
    // Without quads this returns the starting value 1e9, and Right returns -1e9, so check that
    // there are quads before relying on either.
    static float Left(const std::vector<GlyphQuad>& quads) {
        float x = 1e9f;
        for (const GlyphQuad& q : quads) {
            x = std::min(x, q.x0);
        }
        return x;
    }
    static float Right(const std::vector<GlyphQuad>& quads) {
        float x = -1e9f;
        for (const GlyphQuad& q : quads) {
            x = std::max(x, q.x1);
        }
        return x;
    }
    const engine::Font* font = nullptr;
};

TEST_F(TextLayoutTest, AnchorsPlaceTheBlockAroundItsPosition) {
    std::vector<GlyphQuad> quads;
    TextStyle style;
    style.size = 40.0f;
    style.anchor = TextAnchor::MiddleCenter;
    const engine::Vector2 size = TextLayout::Build(*font, "HH", style, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(size.x, 40.0f);
    EXPECT_NEAR(size.y, 40.0f * font->LineHeight() / font->BakeSize(), 8.0f);
    EXPECT_NEAR(Left(quads) + Right(quads), 0.0f, 2.0f) << "centred on x = 0";

    style.anchor = TextAnchor::UpperLeft;
    TextLayout::Build(*font, "HH", style, quads);
    // The left edge may lie outside x = 0 by the scaled spread, because the anchor places the text
    // and not the margin around its glyphs.
    EXPECT_NEAR(Left(quads), 0.0f, font->Spread() * 40.0f / font->BakeSize() + 4.0f);
    for (const GlyphQuad& q : quads) {
        // y grows upwards, so y1 is a quad's top edge and a block hung from its top stays at or
        // below 0 apart from the spread.
        EXPECT_LT(q.y1, font->Spread() * 40.0f / font->BakeSize() + 0.5f) << "hangs below its position";
    }
    style.anchor = TextAnchor::LowerRight;
    TextLayout::Build(*font, "HH", style, quads);
    EXPECT_LT(Right(quads), font->Spread() * 40.0f / font->BakeSize() + 2.0f);
    for (const GlyphQuad& q : quads) {
        EXPECT_GT(q.y1, 0.0f);
    }
}

TEST_F(TextLayoutTest, NewlinesAndWrappingMakeLines) {
    TextStyle style;
    style.size = 32.0f;
    const float one = TextLayout::Measure(*font, "Rate", style).y;
    const float two = TextLayout::Measure(*font, "Rate\nRange", style).y;
    EXPECT_NEAR(two - one, 32.0f * font->LineHeight() / font->BakeSize(), 0.01f);

    const float wide = TextLayout::Measure(*font, "tap to start the run", style).x;
    // At 0.6 of the full width the sentence no longer fits on one line, but two are enough.
    style.maxWidth = wide * 0.6f;
    const engine::Vector2 wrapped = TextLayout::Measure(*font, "tap to start the run", style);
    EXPECT_LE(wrapped.x, style.maxWidth);
    EXPECT_NEAR(wrapped.y, two, 0.01f) << "two lines";
    // A word longer than a line breaks inside it instead of running over.
    style.maxWidth = 40.0f;
    EXPECT_LE(TextLayout::Measure(*font, "Incremental", style).x, 40.0f);
    // Taller than two lines means that the single word was split into at least three pieces.
    EXPECT_GT(TextLayout::Measure(*font, "Incremental", style).y, two);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksShowAsAQuestionMark) {
    EXPECT_TRUE(font->HasGlyph(0x20AC)) << "the euro sign is baked";
    EXPECT_FALSE(font->HasGlyph(0x4E2D));
    EXPECT_EQ(font->Glyph(0x4E2D).codepoint, static_cast<uint32_t>('?'));
    std::vector<GlyphQuad> quads;
    // These three bytes decode to 0x4E2D, the codepoint found missing above, so one quad must come
    // out and not one per byte.
    TextLayout::Build(*font, "\xE4\xB8\xAD", TextStyle{}, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].codepoint, static_cast<uint32_t>('?'));
}

TEST_F(TextLayoutTest, TheAtlasIsBakedOnFirstUseWithEveryGlyphInside) {
    EXPECT_FALSE(font->AtlasBaked()) << "layout alone needs no atlas";
    const auto& atlas = font->Atlas();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Format(), engine::TextureFormat::R8);
    const engine::GlyphInfo& h = font->Glyph('H');
    EXPECT_GT(h.u1, h.u0);
    EXPECT_NE(h.v1, h.v0); // bitmap rows run top down, so the glyph's top has the smaller v
    EXPECT_LE(h.u1, 1.0f);
    // The middle of the H's left stem is inside the outline: a field value above one half.
    const int x = static_cast<int>((h.u0 + (h.u1 - h.u0) * (font->Spread() + 2.0f) / (h.x1 - h.x0)) *
                                   static_cast<float>(atlas->Width()));
    const int y = static_cast<int>((h.v0 + h.v1) * 0.5f * static_cast<float>(atlas->Height()));
    // R8 holds one byte per pixel, so the index is simply row * width + column, and 128 is about
    // half of the byte range.
    EXPECT_GT(atlas->Pixels()[static_cast<size_t>(y * atlas->Width() + x)], 128);
}

TEST(FontTest, DataThatIsNotAFontGivesNoFont) {
    EXPECT_EQ(engine::Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), nullptr);
    EXPECT_EQ(engine::Font::FromMemory({}), nullptr);
    EXPECT_EQ(engine::Font::FromFile("/nonexistent/font.ttf"), nullptr);
}

} // namespace
