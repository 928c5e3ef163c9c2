#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box in a mesh's own space.
struct MeshBounds {
    Vector3 center;
    Vector3 extents; // half the size along each axis

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

} // namespace engine
