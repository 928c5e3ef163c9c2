#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

class FrameBuilder;

// Text drawn over the scene in the game area. Sizes and offsets are in pixels of a 1080 x 1920
// portrait reference screen and scale with the real game area's height.
class ScreenText final : public Component {
public:
    static constexpr float ReferenceHeight = 1920.0f;

    ScreenText() = default;
    explicit ScreenText(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    // Where the anchor sits, from (0, 0) at the bottom-left of the game area to (1, 1).
    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 viewportPoint) { _position = viewportPoint; }
    // Added to the position, in reference pixels.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    // Lines wrap at spaces beyond this width in reference pixels; 0 never wraps.
    float MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(float width);
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // A soft dark copy under the text keeps it readable over bright scenery.
    bool Shadow() const { return _shadow; }
    void SetShadow(bool shadow) { _shadow = shadow; }

    // Where the anchor lands in screen pixels (origin bottom-left) for the current game area.
    Vector2 ScreenPoint() const;
    // The block's size in screen pixels.
    Vector2 ScreenSize() const;

    void Collect(FrameBuilder& frame) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh() const;

    std::string _text;
    float _fontSize = 48.0f;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    Vector2 _position{0.5f, 0.5f};
    Vector2 _offset;
    float _maxWidth = 0.0f;
    Color _color = Color::White();
    bool _shadow = true;
    mutable std::vector<GlyphQuad> _quads;
    mutable Vector2 _size;
    mutable float _layoutScale = -1.0f;
    mutable bool _dirty = true;
};

} // namespace engine
