#pragma once

#include "engine/core/Vector3.h"

#include <vector>

namespace engine {

template <typename E>
class EnumBuilder;

enum class SplineType {
    // Passes through every control point (centripetal, so uneven spacing neither loops nor overshoots).
    CatmullRom,
    // Cubic Bezier segments: anchor, two handles, anchor, two handles, ..., anchor.
    Bezier,
};
void DeclareEnum(EnumBuilder<SplineType>& values);

// A point on a curve and the unit direction of travel there.
struct SplineSample {
    Vector3 position;
    Vector3 tangent = Vector3::Forward();
};

// A curve through authored control points, parameterised by arc length: distances along it are in
// the same units as the points. Open Bezier curves use 3n + 1 points and closed ones 3n (the last
// segment returns to the first anchor); points that do not complete a segment are left unused.
class SplineCurve {
public:
    SplineCurve() = default;
    SplineCurve(std::vector<Vector3> points, SplineType type, bool closed);

    void Set(std::vector<Vector3> points, SplineType type, bool closed);

    const std::vector<Vector3>& Points() const { return _points; }
    SplineType Type() const { return _type; }
    bool Closed() const { return _closed; }
    int SegmentCount() const { return _segmentCount; }
    // Trailing control points that complete no segment (Bezier only).
    int UnusedPointCount() const;

    float Length() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }
    // Closed curves wrap the distance; open ones clamp it to [0, Length].
    float NormalizeDistance(float distance) const;
    SplineSample Evaluate(float distance) const;
    // By segment and curve parameter t in [0, 1]: not uniform in distance.
    SplineSample EvaluateSegment(int segment, float t) const;

private:
    struct Segment {
        Vector3 p0, p1, p2, p3;
        // Centripetal Catmull-Rom knots (Bezier segments leave them unused).
        float k0 = 0.0f, k1 = 1.0f, k2 = 2.0f, k3 = 3.0f;
    };

    void Build();
    Segment MakeSegment(int index) const;
    Vector3 Position(const Segment& segment, float t) const;
    Vector3 Derivative(const Segment& segment, float t) const;
    float ArcLength(const Segment& segment, float from, float to) const;
    SplineSample SampleAt(const Segment& segment, float t) const;

    std::vector<Vector3> _points;
    SplineType _type = SplineType::CatmullRom;
    bool _closed = false;
    int _segmentCount = 0;
    std::vector<Segment> _segments;
    // Arc length at each subdivision boundary: segment s, step k sits at s * Subdivisions + k.
    std::vector<float> _cumulative;
};

} // namespace engine
