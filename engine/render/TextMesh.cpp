/*
 * Turns a string into glyph triangles in the world. The layout is cached in unscaled text units:
 * setters that affect glyph placement mark it dirty, and Size or Collect rebuilds it through
 * Refresh when next needed. Colours, outline, facing and the transform are read in Collect, so
 * changing them costs no new layout. Collect tests the block against the view before reserving
 * vertices, then writes any rim copies followed by the fill.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlyphVertices.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Unit steps around a circle: the four sides and the four corners.
constexpr float Diagonal = 0.70710678f;
constexpr std::array<Vector2, 8> OutlineDirections = {{{1.0f, 0.0f},
                                                       {-1.0f, 0.0f},
                                                       {0.0f, 1.0f},
                                                       {0.0f, -1.0f},
                                                       {Diagonal, Diagonal},
                                                       {-Diagonal, Diagonal},
                                                       {Diagonal, -Diagonal},
                                                       {-Diagonal, -Diagonal}}};

} // namespace

void TextMesh::Declare(TypeBuilder<TextMesh>& type) {
    type.Field("text", &TextMesh::_text)
        .Field("characterSize", &TextMesh::_characterSize)
        .Field("lineSpacing", &TextMesh::_lineSpacing)
        .Field("color", &TextMesh::_color)
        .Field("faceCamera", &TextMesh::_faceCamera)
        .Field("outlineColor", &TextMesh::_outlineColor)
        .Field("outlineWidth", &TextMesh::_outlineWidth);
}

void TextMesh::SetText(std::string text) {
    // Assigning the same string again, as a label updated every frame may do, keeps the cached
    // layout.
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void TextMesh::SetCharacterSize(float size) {
    _characterSize = std::max(0.0f, size);
    _dirty = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    _dirty = true;
}

void TextMesh::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    _dirty = true;
}

void TextMesh::Refresh() const {
    if (!_dirty) {
        return;
    }
    _quads.clear();
    // Cleared before the font lookup, so without a font the size is zero and no old quads remain.
    _size = {};
    if (const Font* font = Font::Default()) {
        TextStyle style;
        style.size = _characterSize;
        style.anchor = _anchor;
        style.lineSpacing = _lineSpacing;
        _size = TextLayout::Build(*font, _text, style, _quads);
    }
    _dirty = false;
}

Vector2 TextMesh::Size() const {
    Refresh();
    return _size;
}

void TextMesh::Collect(FrameBuilder& frame) const {
    const Font* font = Font::Default();
    if (font == nullptr) {
        return;
    }
    Refresh();
    if (_quads.empty()) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 origin = transform.Position();
    // The axes carry the transform's scale, so the cached quads can be used as they are. A
    // camera-facing label takes only its directions from the camera and keeps its own scale.
    const Vector3 right = (_faceCamera ? frame.CameraRight() : transform.Right()) * scale.x;
    const Vector3 up = (_faceCamera ? frame.CameraUp() : transform.Up()) * scale.y;
    // Absolute values keep the reach positive when a negative scale mirrors the text: a 4 by 1
    // block at scale (2, -3) gives 4 * 3 = 12.
    const float reach = std::max(_size.x, _size.y) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!frame.InView(origin, reach)) {
        return;
    }
    const Texture* atlas = font->Atlas().get();
    const Color fill = _color * DrawnMaterial().GetColor();
    const Color rim{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * fill.a};
    const float width = _outlineWidth * _characterSize;
    const bool outlined = rim.a > 0.0f && width > 0.0f;
    // The rim is the glyphs drawn first in its colour, shifted eight ways in the text's plane; the
    // fill then covers their middles. One batch, so the rim always lies under its own text.
    const int glyphVertices = GlyphVertices::VertexCount(_quads);
    // Eight rim copies and the fill make nine, so 60 vertices per copy reserve 540. The writes
    // below must fill exactly this many.
    const int copies = outlined ? static_cast<int>(OutlineDirections.size()) + 1 : 1;
    DynamicVertex* out =
        frame.AddWorldTriangles(glyphVertices * copies, DynamicKind::Text, atlas, BlendMode::Alpha, origin);
    if (out == nullptr) {
        return;
    }
    if (outlined) {
        const uint32_t rimColor = PackColor(rim);
        for (const Vector2& direction : OutlineDirections) {
            // The shift uses the scaled axes, so the rim grows with the text. At character size 2
            // and outline width 0.06 the shift is 0.12, and a diagonal moves about 0.085 along
            // each axis to cover the same distance.
            const Vector3 shifted = origin + right * (direction.x * width) + up * (direction.y * width);
            GlyphVertices::Write(*font, _quads, shifted, right, up, rimColor, out);
            out += glyphVertices;
        }
    }
    // After the rim loop `out` points at the last copy's slot; without an outline it is still the
    // start of the batch.
    GlyphVertices::Write(*font, _quads, origin, right, up, PackColor(fill), out);
}

} // namespace engine
