#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/path/SplineCurve.h"

#include <vector>

namespace engine {

// A path authored as control points in the local space of its scene object. Distances along it
// are in those local units (keep the path's object unscaled for world units).
class Spline final : public Component {
public:
    void SetPoints(std::vector<Vector3> localPoints);
    void SetType(SplineType type);
    void SetClosed(bool closed);
    void Set(std::vector<Vector3> localPoints, SplineType type, bool closed);

    const std::vector<Vector3>& Points() const { return _curve.Points(); }
    SplineType Type() const { return _curve.Type(); }
    bool Closed() const { return _curve.Closed(); }
    const SplineCurve& Curve() const { return _curve; }

    float Length() const { return _curve.Length(); }
    // Position and direction in the path object's local space.
    SplineSample EvaluateLocal(float distance) const { return _curve.Evaluate(distance); }
    // Position and direction in world space.
    SplineSample Evaluate(float distance) const;

private:
    void Rebuild(std::vector<Vector3> points, SplineType type, bool closed);

    SplineCurve _curve;
};

} // namespace engine
