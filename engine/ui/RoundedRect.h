#pragma once

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// The outline and triangles of a rectangle with rounded corners, for panels, buttons, pills and
// (with a radius of half the size) circles. The radius is kept within half the shorter side.
class RoundedRect {
public:
    static constexpr int SegmentsPerCorner = 6;
    static constexpr int RimPoints = 4 * (SegmentsPerCorner + 1);
    static constexpr int MaxFillVertices = RimPoints * 3;

    static float ClampRadius(const Rect& rect, float radius);
    // The outline counter-clockwise from the lower-right corner's first point; always RimPoints
    // points, so two outlines of one shape pair up point by point.
    static void Rim(const Rect& rect, float radius, Vector2* out);
    // A fan from the centre over the outline; texture coordinates follow the position within
    // `uvRect` (the picture's full rectangle, which a fill may cut). Returns the vertex count.
    static int Fill(const Rect& rect, float radius, const Rect& uvRect, const Rect& uv, UiVertex* out);
};

} // namespace engine::ui
