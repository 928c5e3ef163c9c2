#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {
class Font;
template <typename T>
class TypeBuilder;
} // namespace engine

namespace engine::ui {

// A text label in its element's rectangle: font size in reference pixels, colour, and the
// alignment that places the text block in the rectangle (upper-left, middle-centre, ...).
// With wrap set, lines break at spaces to fit the rectangle's width.
class Label final : public Graphic {
public:
    Label() = default;
    explicit Label(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // The bold face of the font (headings, buttons, counters).
    bool Bold() const { return _bold; }
    void SetBold(bool bold);

    // The laid-out text's size in reference pixels; zero without a font.
    Vector2 TextSize() const;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Label>& type);
    void Draw(UiDrawList& list, const Rect& rect, float alpha) const override;

protected:
    void RememberContent() override;
    bool ContentChanged() const override;

private:
    const Font* CurrentFont() const;
    void Changed();
    // Lays the text out again when it, its style or the rectangle's width changed.
    void Refresh(float width) const;

    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = false;
    float _lineSpacing = 1.0f;
    bool _bold = false;

    mutable std::vector<GlyphQuad> _quads;
    mutable Vector2 _size;
    mutable float _laidOutWidth = -1.0f;
    mutable bool _dirty = true;
    // Raised by every change of the text or its style; the layout's own flag is cleared by
    // reading the text's size, this one only by drawing.
    uint32_t _version = 0;
    uint32_t _drawnVersion = 0;
    const Font* _drawnFont = nullptr;
};

} // namespace engine::ui
