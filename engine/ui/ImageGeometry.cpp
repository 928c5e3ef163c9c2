/*
 * Cuts an image's rectangle into triangles according to its fill. Build rejects empty input, then
 * hands horizontal and vertical fills to Quad with the position and texture rectangles trimmed by
 * the same share, and partial radial fills to Radial, which fans triangles around the centre.
 * Every triangle goes out through Triangle, which settles the winding that Covers depends on.
 */
#include "engine/ui/ImageGeometry.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float QuarterTurn = Mathf::PI * 0.5f;

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise with y up:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A point of the rectangle given in normalised coordinates from its centre ([-1, 1] each way).
UiVertex At(const Rect& rect, const Rect& uv, Vector2 normalized) {
    const Vector2 t{(normalized.x + 1.0f) * 0.5f, (normalized.y + 1.0f) * 0.5f};
    return {rect.PointAt(t), uv.PointAt(t)};
}

int Triangle(UiVertex a, UiVertex b, UiVertex c, UiVertex* out) {
    // A clockwise sweep delivers its rim points in clockwise order, so two vertices trade places
    // here.
    if (Cross(a.position, b.position, c.position) < 0.0f) {
        std::swap(b, c);
    }
    out[0] = a;
    out[1] = b;
    out[2] = c;
    return 3;
}

int Quad(const Rect& rect, const Rect& uv, UiVertex* out) {
    const UiVertex a{rect.min, uv.min};
    const UiVertex b{{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}};
    const UiVertex c{rect.max, uv.max};
    const UiVertex d{{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}};
    int count = Triangle(a, b, c, out);
    count += Triangle(a, c, d, out + count);
    return count;
}

// Where the ray from the centre at `angle` leaves the normalised square.
Vector2 Boundary(float angle) {
    const float x = std::cos(angle);
    const float y = std::sin(angle);
    // Dividing by the larger component stretches the direction to the square's edge, so 45 degrees
    // gives (1, 1). That component is at least about 0.7 for any finite angle, so the division
    // never meets zero.
    const float reach = std::max(std::fabs(x), std::fabs(y));
    return {x / reach, y / reach};
}

int Radial(const Rect& rect, const Rect& uv, const ImageFill& fill, float amount, UiVertex* out) {
    static constexpr float StartAngles[4] = {-QuarterTurn, 0.0f, QuarterTurn, 2.0f * QuarterTurn};
    const float start = StartAngles[std::clamp(fill.origin, 0, 3)];
    const float sweep = amount * 4.0f * QuarterTurn;
    const float direction = fill.clockwise ? -1.0f : 1.0f;

    // The fan's rim: the start, each corner the sweep passes, the end.
    Vector2 rim[6];
    // At most a start, four corners and an end: six points make five triangles, which is the 15
    // vertices of MaxVertices.
    int rimCount = 0;
    rim[rimCount++] = Boundary(start);
    // Corners sit at odd multiples of 45 degrees; take those strictly inside the sweep, in order.
    const float eighth = QuarterTurn * 0.5f;
    // Finds the nearest corner ahead in the sweep's direction. From the top (90 degrees)
    // clockwise, ceil(0.5 - 1) is 0, the corner at 45 degrees. At amount 0.25 the next one, -45,
    // lies 135 degrees away, past the 90 swept, so the loop stops and two triangles cover the
    // upper right quarter.
    const float first = fill.clockwise ? std::ceil((start - eighth) / QuarterTurn - 1.0f)
                                       : std::floor((start - eighth) / QuarterTurn + 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float corner = (first + direction * static_cast<float>(i)) * QuarterTurn + eighth;
        if ((corner - start) * direction >= sweep) {
            break;
        }
        rim[rimCount++] = Boundary(corner);
    }
    rim[rimCount++] = Boundary(start + direction * sweep);

    const UiVertex center = At(rect, uv, {0.0f, 0.0f});
    int count = 0;
    for (int i = 0; i + 1 < rimCount; ++i) {
        count += Triangle(center, At(rect, uv, rim[i]), At(rect, uv, rim[i + 1]), out + count);
    }
    return count;
}

} // namespace

int ImageGeometry::Build(const Rect& rect, const Rect& uv, const ImageFill& fill, UiVertex* out) {
    if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return 0;
    }
    if (fill.type == ImageType::Simple) {
        return Quad(rect, uv, out);
    }
    const float amount = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f) {
        return 0;
    }
    switch (fill.method) {
    case FillMethod::Horizontal: {
        Rect part = rect;
        Rect partUv = uv;
        if (fill.origin == 1) {
            part.min.x = rect.max.x - rect.Width() * amount;
            partUv.min.x = uv.max.x - uv.Width() * amount;
        } else {
            part.max.x = rect.min.x + rect.Width() * amount;
            partUv.max.x = uv.min.x + uv.Width() * amount;
        }
        return Quad(part, partUv, out);
    }
    case FillMethod::Vertical: {
        Rect part = rect;
        Rect partUv = uv;
        if (fill.origin == 1) {
            part.min.y = rect.max.y - rect.Height() * amount;
            partUv.min.y = uv.max.y - uv.Height() * amount;
        } else {
            part.max.y = rect.min.y + rect.Height() * amount;
            partUv.max.y = uv.min.y + uv.Height() * amount;
        }
        return Quad(part, partUv, out);
    }
    case FillMethod::Radial360:
        // A full turn would start and end at the same rim point, so the plain rectangle with its
        // two triangles replaces the fan.
        return amount >= 1.0f ? Quad(rect, uv, out) : Radial(rect, uv, fill, amount, out);
    }
    return 0;
}

float ImageGeometry::Area(const UiVertex* vertices, int count) {
    float area = 0.0f;
    for (int i = 0; i + 2 < count; i += 3) {
        // The absolute value makes the winding irrelevant; triangles that overlap would be counted
        // twice.
        area +=
            0.5f * std::fabs(Cross(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position));
    }
    return area;
}

bool ImageGeometry::Covers(const UiVertex* vertices, int count, Vector2 point) {
    for (int i = 0; i + 2 < count; i += 3) {
        const Vector2 a = vertices[i].position;
        const Vector2 b = vertices[i + 1].position;
        const Vector2 c = vertices[i + 2].position;
        // A point inside lies to the left of all three edges, which holds only for
        // counter-clockwise triangles; a point exactly on an edge counts as covered.
        if (Cross(a, b, point) >= 0.0f && Cross(b, c, point) >= 0.0f && Cross(c, a, point) >= 0.0f) {
            return true;
        }
    }
    return false;
}

} // namespace engine::ui
