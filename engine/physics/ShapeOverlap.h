#pragma once

#include "engine/physics/WorldShape.h"

namespace engine::ShapeOverlap {

// True when the two shapes share volume; touching without overlap is not enough.
bool Overlaps(const WorldShape& a, const WorldShape& b);
// True when `a`, moved in a straight line by `sweep` (rotation held), overlaps `b` at any point
// of the way.
bool SweptOverlaps(const WorldShape& a, const Vector3& sweep, const WorldShape& b);

// Squared distance between the segments p0-p1 and q0-q1.
float SegmentSegmentDistanceSquared(const Vector3& p0, const Vector3& p1, const Vector3& q0,
                                    const Vector3& q1);

} // namespace engine::ShapeOverlap
