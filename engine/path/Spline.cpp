#include "engine/path/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace engine {

void Spline::SetPoints(std::vector<Vector3> localPoints) {
    Rebuild(std::move(localPoints), _curve.Type(), _curve.Closed());
}

void Spline::SetType(SplineType type) {
    Rebuild(_curve.Points(), type, _curve.Closed());
}

void Spline::SetClosed(bool closed) {
    Rebuild(_curve.Points(), _curve.Type(), closed);
}

void Spline::Set(std::vector<Vector3> localPoints, SplineType type, bool closed) {
    Rebuild(std::move(localPoints), type, closed);
}

void Spline::Rebuild(std::vector<Vector3> points, SplineType type, bool closed) {
    _curve.Set(std::move(points), type, closed);
    if (const int unused = _curve.UnusedPointCount(); unused > 0) {
        Log::Warning(TypeName(), "Spline '" + Name() + "': " + std::to_string(unused) +
                                     " trailing Bezier point(s) complete no segment and are ignored");
    }
}

SplineSample Spline::Evaluate(float distance) const {
    const SplineSample local = _curve.Evaluate(distance);
    const Transform& transform = GetTransform();
    SplineSample world;
    world.position = transform.TransformPoint(local.position);
    const Vector3 direction = transform.TransformVector(local.tangent);
    world.tangent = direction.SqrMagnitude() > 1e-12f ? direction.Normalized() : local.tangent;
    return world;
}

} // namespace engine
