#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace PlimsettGame::Utilities::Extensions {

using engine::Vector2;
using engine::Vector3;

class VectorExtensions {
public:
    static Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
    static Vector3 WithX(const Vector3& v, float x) { return {x, v.y, v.z}; }
    static Vector3 WithY(const Vector3& v, float y) { return {v.x, y, v.z}; }
    static Vector3 WithZ(const Vector3& v, float z) { return {v.x, v.y, z}; }
    static Vector2 WithX(const Vector2& v, float x) { return {x, v.y}; }
    static Vector2 WithY(const Vector2& v, float y) { return {v.x, y}; }
    static Vector3 WithZ(const Vector2& v, float z) { return {v.x, v.y, z}; }
    static Vector3 WithAddX(const Vector3& v, float delta) { return {v.x + delta, v.y, v.z}; }
    static Vector3 WithAddY(const Vector3& v, float delta) { return {v.x, v.y + delta, v.z}; }
    static Vector3 WithAddZ(const Vector3& v, float delta) { return {v.x, v.y, v.z + delta}; }
    static Vector2 WithAddX(const Vector2& v, float delta) { return {v.x + delta, v.y}; }
    static Vector2 WithAddY(const Vector2& v, float delta) { return {v.x, v.y + delta}; }

    // Projection of point onto the line through the origin along axisDirection.
    static Vector3 NearestPointOnAxis(const Vector3& axisDirection, const Vector3& point,
                                      bool isNormalized = false);
    static Vector3 NearestPointOnLine(const Vector3& lineDirection, const Vector3& point,
                                      const Vector3& pointOnLine, bool isNormalized = false);
    static bool IsNaNOrInfinity(const Vector3& v);
    // The launch velocity that carries a body from objectPosition through targetPosition under
    // the world's gravity, fired initAngle degrees above the horizontal. Zero for an angle of 0;
    // not-a-number components when no real speed reaches the target.
    static Vector3 CalculateShootPhysics(const Vector3& objectPosition, const Vector3& targetPosition,
                                         float initAngle);
};

} // namespace PlimsettGame::Utilities::Extensions
