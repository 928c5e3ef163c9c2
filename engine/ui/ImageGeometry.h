#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

// The triangles of an image: its rectangle, or the part of it a fill leaves visible. Texture
// coordinates follow the positions, so a partly filled picture is cut, not squeezed. Radial
// sweeps run at an even pace over the normalised rectangle, so a fill of 0.25 covers a quarter
// of any rectangle. Every triangle winds counter-clockwise (y up).
class ImageGeometry {
public:
    static constexpr int MaxVertices = 15;

    // Writes up to MaxVertices vertices and returns how many.
    static int Build(const Rect& rect, const Rect& uv, const ImageFill& fill, UiVertex* out);
    // The area the triangles cover.
    static float Area(const UiVertex* vertices, int count);
    // Whether a point lies inside one of the triangles.
    static bool Covers(const UiVertex* vertices, int count, Vector2 point);
};

} // namespace engine::ui
