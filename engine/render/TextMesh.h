#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// Text placed in the world (a 3D label): it lies in its transform's x-y plane, readable from a
// camera looking along the transform's forward, or turned to face the camera.
class TextMesh final : public Renderer {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // The font's pixel height in world units.
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size);
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // Multiplied with the material's colour.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FaceCamera() const { return _faceCamera; }
    void SetFaceCamera(bool face) { _faceCamera = face; }
    // A rim in this colour around every glyph, so the text reads over any background (a floating
    // reward over sky and grass alike); fully transparent, the default, draws none. It fades with
    // the text's own alpha.
    const Color& OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }
    // The rim's width as a share of the character size.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = std::max(0.0f, width); }

    // The text block's width and height in world units before the transform's scale;
    // zero when no font is available.
    Vector2 Size() const;

    void Collect(FrameBuilder& frame) const override;

    // Authored: text, characterSize, lineSpacing, color, faceCamera, outlineColor and outlineWidth.
    static void Declare(TypeBuilder<TextMesh>& type);

private:
    void Refresh() const;

    std::string _text;
    float _characterSize = 1.0f;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    float _lineSpacing = 1.0f;
    Color _color = Color::White();
    bool _faceCamera = false;
    Color _outlineColor = Color::Clear();
    float _outlineWidth = 0.06f;
    mutable std::vector<GlyphQuad> _quads;
    mutable Vector2 _size;
    mutable bool _dirty = true;
};

} // namespace engine
