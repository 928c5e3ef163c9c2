/*
 * Lays text out into glyph quads on demand and writes them to the draw list as triangles. Setters
 * that alter a value call Changed, which marks the layout stale and raises the version. Refresh
 * rebuilds the quads when TextSize or Draw next needs them, while RememberContent and
 * ContentChanged use the version to tell whether the drawn content is out of date. The layout
 * cache is mutable because both readers are const.
 */
#include "engine/ui/Label.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphVertices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine::ui {

namespace {
// Where in the rectangle the text block's anchor goes, for each alignment.
Vector2 AnchorPoint(const Rect& rect, TextAnchor alignment) {
    // Y grows upwards, so the upper alignments use max.y: in a rectangle from (0, 0) to (200,
    // 100), UpperCenter gives (100, 100) and LowerRight (200, 0).
    switch (alignment) {
    case TextAnchor::UpperLeft:
        return {rect.min.x, rect.max.y};
    case TextAnchor::UpperCenter:
        return {rect.Center().x, rect.max.y};
    case TextAnchor::UpperRight:
        return rect.max;
    case TextAnchor::MiddleLeft:
        return {rect.min.x, rect.Center().y};
    case TextAnchor::MiddleCenter:
        return rect.Center();
    case TextAnchor::MiddleRight:
        return {rect.max.x, rect.Center().y};
    case TextAnchor::LowerLeft:
        return rect.min;
    case TextAnchor::LowerCenter:
        return {rect.Center().x, rect.min.y};
    case TextAnchor::LowerRight:
        return {rect.max.x, rect.min.y};
    }
    return rect.Center();
}
} // namespace

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Changed();
    }
}

void Label::SetFontSize(float size) {
    // NaN, infinity, zero and negatives become 1. A stored NaN would differ from itself, so each
    // later call would count as a change.
    const float safe = std::isfinite(size) && size > 0.0f ? size : 1.0f;
    if (safe != _fontSize) {
        _fontSize = safe;
        Changed();
    }
}

void Label::SetAlignment(TextAnchor alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        Changed();
    }
}

void Label::SetWrap(bool wrap) {
    if (wrap != _wrap) {
        _wrap = wrap;
        Changed();
    }
}

void Label::SetLineSpacing(float spacing) {
    const float safe = std::isfinite(spacing) && spacing > 0.0f ? spacing : 1.0f;
    if (safe != _lineSpacing) {
        _lineSpacing = safe;
        Changed();
    }
}

void Label::SetBold(bool bold) {
    if (bold != _bold) {
        _bold = bold;
        Changed();
    }
}

void Label::Changed() {
    _dirty = true;
    ++_version;
}

void Label::RememberContent() {
    _drawnVersion = _version;
    // The font is kept beside the version because the font that CurrentFont returns can differ
    // without any setter having run.
    _drawnFont = CurrentFont();
}

bool Label::ContentChanged() const {
    return _version != _drawnVersion || CurrentFont() != _drawnFont;
}

const Font* Label::CurrentFont() const {
    return _bold ? Font::Bold() : Font::Default();
}

void Label::Refresh(float width) const {
    TextStyle style;
    style.size = _fontSize;
    style.anchor = _alignment;
    style.lineSpacing = _lineSpacing;
    // Zero means no wrapping, so a wrapped label in a zero-width rectangle uses 1 instead.
    // Unwrapped labels keep 0 whatever their width, so resizing them does not force a new layout.
    style.maxWidth = _wrap ? std::fmax(width, 1.0f) : 0.0f;
    if (!_dirty && style.maxWidth == _laidOutWidth) {
        return;
    }
    _dirty = false;
    _laidOutWidth = style.maxWidth;
    const Font* font = CurrentFont();
    if (font == nullptr) {
        _quads.clear();
        _size = {};
        return;
    }
    _size = TextLayout::Build(*font, _text, style, _quads);
}

Vector2 Label::TextSize() const {
    const RectTransform* rect = GetRectTransform();
    // Uses the element's own width, as wrapping depends on it; if Draw is given another width, a
    // wrapped text is laid out again.
    Refresh(rect != nullptr ? rect->LocalRect().Width() : 0.0f);
    return _size;
}

void Label::Draw(UiDrawList& list, const Rect& rect, float alpha) const {
    const Font* font = CurrentFont();
    if (font == nullptr || _text.empty()) {
        return;
    }
    // Must come before the vertex count below, which is taken from the quads.
    Refresh(rect.Width());
    if (_quads.empty()) {
        return;
    }
    const Texture* atlas = font->Atlas().get();
    DynamicVertex* out = list.AddTriangles(GlyphVertices::VertexCount(_quads), DynamicKind::Text, atlas);
    if (out == nullptr) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector2 anchor = AnchorPoint(rect, _alignment);
    // The quads are placed relative to this point; the axes below carry the element's rotation and
    // scale, so a scale of 2 doubles the glyphs.
    const Vector3 origin = transform.TransformPoint({anchor.x, anchor.y, 0.0f});
    // The screen is flat: depth is dropped from the element's axes.
    Vector3 right = transform.TransformVector(Vector3::Right());
    Vector3 up = transform.TransformVector(Vector3::Up());
    right.z = 0.0f;
    up.z = 0.0f;
    GlyphVertices::Write(*font, _quads, {origin.x, origin.y, 0.0f}, right, up, DrawColor(alpha), out);
}

void Label::Declare(TypeBuilder<Label>& type) {
    DeclareGraphicFields(type);
    type.Field("text", &Label::_text)
        .Field("fontSize", &Label::_fontSize)
        .Field("alignment", &Label::_alignment)
        .Field("wrap", &Label::_wrap)
        .Field("lineSpacing", &Label::_lineSpacing)
        .Field("bold", &Label::_bold)
        .Operation("SetText", &Label::SetText);
}

} // namespace engine::ui
