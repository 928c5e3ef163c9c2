/*
 * Lays out a text label in screen pixels and emits it, with an optional drop shadow, while it is
 * enabled. Setters only mark the layout as dirty; Refresh rebuilds it when the size is asked for
 * or the text is drawn. Position, offset and colour stay out of the cached layout, so they can
 * change without a rebuild.
 */
#include "engine/render/ScreenText.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlyphVertices.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

namespace {
// Sizes are authored against ReferenceHeight. On a screen twice that high the scale is 2, and a
// font size of 20 is laid out at 40 pixels.
float ScreenScale() {
    return static_cast<float>(Screen::Height()) / ScreenText::ReferenceHeight;
}
} // namespace

void ScreenText::SetText(std::string text) {
    // Setting the same text every frame costs only a comparison, not a new layout.
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void ScreenText::SetFontSize(float size) {
    _fontSize = std::max(0.0f, size);
    _dirty = true;
}

void ScreenText::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    _dirty = true;
}

void ScreenText::SetMaxWidth(float width) {
    _maxWidth = std::max(0.0f, width);
    _dirty = true;
}

void ScreenText::Refresh() const {
    const float scale = ScreenScale();
    // A change of screen height also forces a new layout, even when no setter was called.
    if (!_dirty && scale == _layoutScale) {
        return;
    }
    _quads.clear();
    _size = {};
    if (const Font* font = Font::Default()) {
        TextStyle style;
        style.size = _fontSize * scale;
        style.anchor = _anchor;
        style.maxWidth = _maxWidth * scale;
        _size = TextLayout::Build(*font, _text, style, _quads);
    }
    _layoutScale = scale;
    _dirty = false;
}

Vector2 ScreenText::ScreenPoint() const {
    const float scale = ScreenScale();
    // The position is a fraction of the screen, while the offset is in reference units and scales
    // with height on both axes.
    return {_position.x * static_cast<float>(Screen::Width()) + _offset.x * scale,
            _position.y * static_cast<float>(Screen::Height()) + _offset.y * scale};
}

Vector2 ScreenText::ScreenSize() const {
    // Ensures the size reflects the latest setters and screen height.
    Refresh();
    return _size;
}

void ScreenText::Collect(FrameBuilder& frame) const {
    const Font* font = Font::Default();
    if (font == nullptr || _text.empty()) {
        return;
    }
    Refresh();
    if (_quads.empty()) {
        return;
    }
    const Texture* atlas = font->Atlas().get();
    const Vector2 point = ScreenPoint();
    const int count = GlyphVertices::VertexCount(_quads);
    // The shadow goes in first so that the text covers it. Both passes use the same quads, moved
    // by the drop.
    if (_shadow) {
        // The drop is 5% of the scaled font size but at least one pixel: 40 pixels gives 2, and 10
        // pixels gives 1 instead of 0.5.
        const float drop = std::max(1.0f, _fontSize * ScreenScale() * 0.05f);
        if (DynamicVertex* out =
                frame.AddScreenTriangles(count, DynamicKind::Text, atlas, BlendMode::Alpha)) {
            // The shadow's alpha follows the text's, so the two fade out together.
            GlyphVertices::Write(*font, _quads, {point.x + drop, point.y - drop, 0.0f}, Vector3::Right(),
                                 Vector3::Up(), PackColor({0.0f, 0.0f, 0.0f, _color.a * 0.45f}), out);
        }
    }
    if (DynamicVertex* out = frame.AddScreenTriangles(count, DynamicKind::Text, atlas, BlendMode::Alpha)) {
        GlyphVertices::Write(*font, _quads, {point.x, point.y, 0.0f}, Vector3::Right(), Vector3::Up(),
                             PackColor(_color), out);
    }
}

void ScreenText::OnEnable() {
    Runtime::Get().Service<RenderRegistry>().Add(*this);
}

void ScreenText::OnDisable() {
    // The registry may be absent here, in which case there is nothing to leave.
    if (RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace engine
