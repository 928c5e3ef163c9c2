/*
 * Wraps a SplineCurve as a component: the authored fields are the source and _curve is derived
 * from them. Awake and the setters all end in Rebuild, which repairs the points before handing
 * them to the curve. Sampling runs in local space first, then ToWorld applies the object's current
 * matrix, so moving the object needs no rebuild.
 */
#include "engine/path/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include <cmath>
#include <string>

namespace engine {

void Spline::Declare(TypeBuilder<Spline>& type) {
    // Points far out give lengths that no longer count in floats.
    type.Field("points", &Spline::_points)
        .Limits(-MaxCoordinate, MaxCoordinate)
        .Field("type", &Spline::_type)
        .Field("closed", &Spline::_closed);
}

// Declared fields are bound straight to the members, bypassing the setters, so the curve has to be
// built here.
void Spline::Awake() {
    Rebuild();
}

void Spline::SetPoints(std::vector<Vector3> localPoints) {
    _points = std::move(localPoints);
    Rebuild();
}

void Spline::SetType(SplineType type) {
    _type = type;
    Rebuild();
}

void Spline::SetClosed(bool closed) {
    _closed = closed;
    Rebuild();
}

// Changes all three inputs with one Rebuild; the separate setters would build a table for each
// intermediate state.
void Spline::Set(std::vector<Vector3> localPoints, SplineType type, bool closed) {
    _points = std::move(localPoints);
    _type = type;
    _closed = closed;
    Rebuild();
}

// Repairs are written back to _points, so Points() matches the curve: (NaN, 2, 3) becomes (0, 2,
// 3).
void Spline::Rebuild() {
    for (Vector3& point : _points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
            Log::Warning(TypeName(),
                         "Spline '" + Name() + "': a control point is not a number; it is set to 0");
            point = {std::isfinite(point.x) ? point.x : 0.0f, std::isfinite(point.y) ? point.y : 0.0f,
                     std::isfinite(point.z) ? point.z : 0.0f};
        }
    }
    _curve.Set(_points, _type, _closed);
    if (const int unused = _curve.UnusedPointCount(); unused > 0) {
        Log::Warning(TypeName(), "Spline '" + Name() + "': " + std::to_string(unused) +
                                     " trailing Bezier point(s) complete no segment and are ignored");
    }
}

namespace {

SplineSample ToWorld(const Matrix4x4& localToWorld, const SplineSample& local) {
    SplineSample world;
    world.position = localToWorld.MultiplyPoint3x4(local.position);
    const Vector3 direction = localToWorld.MultiplyVector(local.tangent);
    // Scale changes the tangent's length, so it is normalised again; if the matrix flattens it to
    // nearly nothing, the local direction stands in.
    world.tangent = direction.SqrMagnitude() > 1e-12f ? direction.Normalized() : local.tangent;
    return world;
}

} // namespace

SplineSample Spline::Evaluate(float distance) const {
    return ToWorld(GetTransform().LocalToWorldMatrix(), _curve.Evaluate(distance));
}

// The step is in local units: on an object scaled by 2, a step of 1 puts samples 2 world units
// apart along the path.
void Spline::SampleEvenly(float step, std::vector<SplineSample>& out) const {
    _curve.SampleEvenly(step, out);
    const Matrix4x4& localToWorld = GetTransform().LocalToWorldMatrix();
    for (SplineSample& sample : out) {
        sample = ToWorld(localToWorld, sample);
    }
}

} // namespace engine
