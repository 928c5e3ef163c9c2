/*
 * Compares and combines boxes one axis at a time, taking min to be no greater than max on each
 * axis.
 */
#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min;
    Vector3 max;

    // The intervals are closed: boxes that share only a face, edge or corner overlap, as [0, 1]
    // and [1, 2] do.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    Aabb Union(const Aabb& o) const {
        return {{min.x < o.min.x ? min.x : o.min.x, min.y < o.min.y ? min.y : o.min.y,
                 min.z < o.min.z ? min.z : o.min.z},
                {max.x > o.max.x ? max.x : o.max.x, max.y > o.max.y ? max.y : o.max.y,
                 max.z > o.max.z ? max.z : o.max.z}};
    }
    Aabb Shifted(const Vector3& offset) const { return {min + offset, max + offset}; }
    // The margin is added on both sides, so [0, 1] with 0.1 becomes [-0.1, 1.1].
    Aabb Expanded(float margin) const {
        const Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
};

} // namespace engine
