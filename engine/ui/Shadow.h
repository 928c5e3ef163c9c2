#pragma once

#include "engine/ui/Graphic.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// A soft drop shadow under its element: the element's rounded rectangle (the radius of its Image
// unless cornerRadius is set), moved by `offset` and blurred over `softness` reference pixels.
// It draws before the element's other graphics and takes no pointers.
class Shadow final : public Graphic {
public:
    Vector2 offset{0.0f, -10.0f};
    float softness = 24.0f;
    // Below 0: the radius of the element's Image.
    float cornerRadius = -1.0f;

    Shadow();

    static void Declare(TypeBuilder<Shadow>& type);
    bool DrawsBehind() const override { return true; }
    void Draw(UiDrawList& list, const Rect& rect, float alpha) const override;
    bool HitTest(Vector2 screenPoint, const Rect& rect) const override;

    // The vertices Draw adds for one shadow: the solid core and the band fading out around it.
    static constexpr int VertexCount = 9 * (4 * 7);
    // Those of the band alone, all that shows under an opaque plain image that covers the core.
    static constexpr int BandVertexCount = 6 * (4 * 7);

protected:
    void RememberContent() override;
    bool ContentChanged() const override;

private:
    float Radius() const;
    // The blur band's width: never below 0, and 0 for a value that is not a number.
    float Softness() const;
    // Whether the element's own image, drawn right after, hides the solid core: a plain,
    // wholly opaque rounded rectangle of the same radius around it.
    bool CoreHidden(const Rect& rect, float alpha) const;

    Vector2 _drawnOffset;
    float _drawnSoftness = 0.0f;
    float _drawnRadius = 0.0f;
};

} // namespace engine::ui
