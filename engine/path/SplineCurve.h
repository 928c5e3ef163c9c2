#pragma once

#include "engine/core/Vector3.h"

#include <memory>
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
    SplineCurve(const std::vector<Vector3>& points, SplineType type, bool closed);

    void Set(const std::vector<Vector3>& points, SplineType type, bool closed);

    const std::vector<Vector3>& Points() const { return _table->points; }
    SplineType Type() const { return _table->type; }
    bool Closed() const { return _table->closed; }
    int SegmentCount() const { return _table->segmentCount; }
    // Trailing control points that complete no segment (Bezier only).
    int UnusedPointCount() const;
    // Curves set from the same points, type and closedness share one arc-length table, so placing
    // the same track or prefab path again builds nothing.
    bool SharesTableWith(const SplineCurve& other) const { return _table == other._table; }

    float Length() const { return _table->cumulative.empty() ? 0.0f : _table->cumulative.back(); }
    // Closed curves wrap the distance; open ones clamp it to [0, Length].
    float NormalizeDistance(float distance) const;
    SplineSample Evaluate(float distance) const;
    // Samples at 0, step, 2 step, ... and at Length, in one pass (none for a step that is not
    // positive or that would give more than MaxEvenSamples). A cubic fit per table step turns the
    // distance into the curve parameter, so each sample costs one evaluation instead of Evaluate's
    // Newton steps; it lies within a few thousandths of a unit of Evaluate's, for drawing a path.
    void SampleEvenly(float step, std::vector<SplineSample>& out) const;
    static constexpr float MaxEvenSamples = 1.0e7f;
    // By segment and curve parameter t in [0, 1]: not uniform in distance.
    SplineSample EvaluateSegment(int segment, float t) const;

    struct Segment {
        Vector3 p0, p1, p2, p3;
        // Centripetal Catmull-Rom knots (Bezier segments leave them unused).
        float k0 = 0.0f, k1 = 1.0f, k2 = 2.0f, k3 = 3.0f;
    };
    // Built once per distinct input and never changed after, so curves may share it.
    struct Table {
        std::vector<Vector3> points;
        SplineType type = SplineType::CatmullRom;
        bool closed = false;
        int segmentCount = 0;
        std::vector<Segment> segments;
        // Arc length at each subdivision boundary: segment s, step k sits at s * Subdivisions + k.
        std::vector<float> cumulative;
    };

private:
    static std::shared_ptr<const Table> Empty();

    std::shared_ptr<const Table> _table = Empty();
};

} // namespace engine
