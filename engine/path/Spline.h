#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/path/SplineCurve.h"

#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// A path authored as control points in the local space of its scene object. Distances along it
// are in those local units (keep the path's object unscaled for world units).
class Spline final : public Component {
public:
    // Authored points lie within this distance of the origin on every axis.
    static constexpr double MaxCoordinate = 100000.0;

    static void Declare(TypeBuilder<Spline>& type);

    void SetPoints(std::vector<Vector3> localPoints);
    void SetType(SplineType type);
    void SetClosed(bool closed);
    void Set(std::vector<Vector3> localPoints, SplineType type, bool closed);

    const std::vector<Vector3>& Points() const { return _points; }
    SplineType Type() const { return _type; }
    bool Closed() const { return _closed; }
    const SplineCurve& Curve() const { return _curve; }

    float Length() const { return _curve.Length(); }
    // Position and direction in the path object's local space.
    SplineSample EvaluateLocal(float distance) const { return _curve.Evaluate(distance); }
    // Position and direction in world space.
    SplineSample Evaluate(float distance) const;
    // Evenly spaced samples in world space, as SplineCurve::SampleEvenly gives them.
    void SampleEvenly(float step, std::vector<SplineSample>& out) const;

    // Builds the curve from the authored points.
    void Awake() override;

private:
    void Rebuild();

    // Authored.
    std::vector<Vector3> _points;
    SplineType _type = SplineType::CatmullRom;
    bool _closed = false;

    SplineCurve _curve;
};

} // namespace engine
