#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

#include <cstdint>

namespace engine::ui {

class RectTransform;
class UiDrawList;

// Something a UI element shows: a coloured image or a text. It fills its element's rectangle,
// and by default it is what pointers hit there (raycastTarget).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    // A multiplier set by a selectable on its target graphic: its pressed or disabled tint.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    RectTransform* GetRectTransform() const;

    // Adds the graphic's triangles in screen pixels. `rect` is its element's rectangle in its own
    // space, `alpha` the opacity of its groups.
    virtual void Draw(UiDrawList& list, const Rect& rect, float alpha) const = 0;
    // Whether a screen point falls on it: inside its rectangle.
    virtual bool HitTest(Vector2 screenPoint, const Rect& rect) const;
    // Drawn before the element's other graphics, whatever the component order (shadows).
    virtual bool DrawsBehind() const { return false; }
    // Fully transparent at this group opacity (an invisible hit area, a colour faded out): its
    // triangles would cost the rasterizer their pixels and change none of them.
    bool Transparent(float alpha) const { return (DrawColor(alpha) >> 24) == 0; }
    // Wholly opaque at this group opacity: what it covers cannot show through.
    bool Opaque(float alpha) const { return (DrawColor(alpha) >> 24) == 0xffu; }

    // Whether the graphic would draw differently than when MarkDrawn was last called, for the
    // same rectangle, opacity and transform: its colour, tint or content changed.
    bool ChangedSinceDrawn() const;
    // Remembers what the graphic shows now (whether it was drawn or skipped as invisible).
    void MarkDrawn();

    void Awake() override;

protected:
    // The colour with tint and group opacity, packed for the renderer.
    uint32_t DrawColor(float alpha) const;
    // What a kind of graphic draws beyond its colour: it remembers it and compares with it.
    virtual void RememberContent() {}
    virtual bool ContentChanged() const { return false; }

private:
    Color _tint = Color::White();
    Color _drawnColor;
    Color _drawnTint;
    bool _marked = false;
};

} // namespace engine::ui
