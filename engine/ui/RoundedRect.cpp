/*
 * Builds a rounded rectangle as a closed ring of points, one quarter arc per corner, and fills it
 * with triangles around its centre. Fill takes its ring from Rim, which limits the radius first,
 * so both accept any radius.
 */
#include "engine/ui/RoundedRect.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float RoundedRect::ClampRadius(const Rect& rect, float radius) {
    // The absolute sizes keep the limit from going negative for a flipped rectangle. At 100 by 40
    // a radius of 50 becomes 20, a pill.
    const float limit = 0.5f * std::min(std::fabs(rect.Width()), std::fabs(rect.Height()));
    return std::isfinite(radius) ? std::clamp(radius, 0.0f, limit) : 0.0f;
}

void RoundedRect::Rim(const Rect& rect, float radius, Vector2* out) {
    const float r = ClampRadius(rect, radius);
    // Corner centres counter-clockwise from the lower right, each with its quarter's start angle.
    const Vector2 centres[4] = {{rect.max.x - r, rect.min.y + r},
                                {rect.max.x - r, rect.max.y - r},
                                {rect.min.x + r, rect.max.y - r},
                                {rect.min.x + r, rect.min.y + r}};
    constexpr float Quarter = Mathf::PI * 0.5f;
    int at = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -Quarter + Quarter * static_cast<float>(corner);
        // Both ends of the quarter are included, giving 7 points per corner; with radius 0 they
        // coincide but still count.
        for (int i = 0; i <= SegmentsPerCorner; ++i) {
            const float angle =
                start + Quarter * static_cast<float>(i) / static_cast<float>(SegmentsPerCorner);
            out[at++] = {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)};
        }
    }
}

int RoundedRect::Fill(const Rect& rect, float radius, const Rect& uvRect, const Rect& uv, UiVertex* out) {
    Vector2 rim[RimPoints];
    Rim(rect, radius, rim);
    const auto uvAt = [&](Vector2 p) {
        const float w = uvRect.Width();
        const float h = uvRect.Height();
        // A side without length maps to fraction 0 instead of dividing by zero.
        const Vector2 t{w != 0.0f ? (p.x - uvRect.min.x) / w : 0.0f,
                        h != 0.0f ? (p.y - uvRect.min.y) / h : 0.0f};
        return uv.PointAt(t);
    };
    const Vector2 centre = rect.Center();
    const UiVertex middle{centre, uvAt(centre)};
    int count = 0;
    for (int i = 0; i < RimPoints; ++i) {
        const Vector2 a = rim[i];
        // The last point joins the first, closing the ring: 28 triangles, 84 vertices, which `out`
        // must have room for.
        const Vector2 b = rim[(i + 1) % RimPoints];
        out[count++] = middle;
        out[count++] = {a, uvAt(a)};
        out[count++] = {b, uvAt(b)};
    }
    return count;
}

} // namespace engine::ui
