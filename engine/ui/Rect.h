#pragma once

#include "engine/core/Vector2.h"

namespace engine::ui {

// An axis-aligned rectangle by its lower-left and upper-right corners (y up).
struct Rect {
    Vector2 min;
    Vector2 max;

    constexpr Rect() = default;
    constexpr Rect(Vector2 lower, Vector2 upper) : min(lower), max(upper) {}
    static constexpr Rect FromPositionSize(Vector2 position, Vector2 size) {
        return {position, position + size};
    }

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    // The point at normalised coordinates: (0, 0) the lower-left corner, (1, 1) the upper-right.
    constexpr Vector2 PointAt(Vector2 normalized) const {
        return {min.x + Width() * normalized.x, min.y + Height() * normalized.y};
    }
    // Edges included.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine::ui
