/*
 * Turns control points into a curve that can be sampled by distance. Set asks a shared registry
 * for a table matching its input; on a miss, Build cuts the points into segments and accumulates
 * arc length over 16 steps per segment. Sampling goes the other way: a distance picks a step,
 * refinement inside it gives a parameter t, and SampleAt turns t into a position and unit tangent.
 * Evaluate refines with Newton steps, SampleEvenly with a cubic fit that falls back to Evaluate.
 * Curves share tables, so new input means fetching another table, not editing the current one.
 */
#include "engine/path/SplineCurve.h"

#include "engine/core/Mathf.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Arc-length table resolution; lengths inside each step come from Gauss-Legendre quadrature, so
// the table stays exact to float precision for any curve a level uses.
constexpr int Subdivisions = 16;
// Knot spacing floor for coincident control points.
constexpr float MinKnotInterval = 1e-4f;

// Nodes lie on [-1, 1] and each weight belongs to the node at the same index, so the two arrays
// must keep the same order. The weights sum to 2, the width of that interval.
constexpr float GaussNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float GaussWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

// The square root of the distance is what makes the spline centripetal: points 4 apart get a knot
// interval of 2. The floor keeps knots strictly increasing, since Blend divides by their
// differences.
float KnotInterval(const Vector3& a, const Vector3& b) {
    return std::max(std::sqrt(Vector3::Distance(a, b)), MinKnotInterval);
}

// One step of the Barry-Goldman pyramid: the value and derivative of blending x and y over [a, b].
void Blend(float a, float b, float u, const Vector3& x, const Vector3& dx, const Vector3& y,
           const Vector3& dy, Vector3& value, Vector3& derivative) {
    // The weights sum to 1: over [0, 2] at u = 0.5 they are 0.75 for x and 0.25 for y. The
    // derivative is the product rule, where the weights' own slopes of -1/span and 1/span give the
    // (y - x) / span term.
    const float span = b - a;
    const float wx = (b - u) / span;
    const float wy = (u - a) / span;
    value = x * wx + y * wy;
    derivative = (y - x) / span + dx * wx + dy * wy;
}

using Segment = SplineCurve::Segment;
using Table = SplineCurve::Table;

Vector3 Position(SplineType type, const Segment& segment, float t) {
    if (type == SplineType::Bezier) {
        const float u = 1.0f - t;
        return segment.p0 * (u * u * u) + segment.p1 * (3.0f * u * u * t) + segment.p2 * (3.0f * u * t * t) +
               segment.p3 * (t * t * t);
    }
    const Segment& s = segment;
    // t in [0, 1] covers only the middle knot span, so the segment runs from p1 at t = 0 to p2 at
    // t = 1; p0 and p3 just shape it.
    const float u = s.k1 + (s.k2 - s.k1) * t;
    const Vector3 zero;
    Vector3 a1, a2, a3, b1, b2, c, unused;
    Blend(s.k0, s.k1, u, s.p0, zero, s.p1, zero, a1, unused);
    Blend(s.k1, s.k2, u, s.p1, zero, s.p2, zero, a2, unused);
    Blend(s.k2, s.k3, u, s.p2, zero, s.p3, zero, a3, unused);
    Blend(s.k0, s.k2, u, a1, zero, a2, zero, b1, unused);
    Blend(s.k1, s.k3, u, a2, zero, a3, zero, b2, unused);
    Blend(s.k1, s.k2, u, b1, zero, b2, zero, c, unused);
    return c;
}

// Declared ahead because the two functions call each other: Derivative comes here for Catmull-Rom,
// and this one goes back to Derivative for Bezier. Each handles the other type itself, so the
// calls do not loop.
void PositionAndDerivative(SplineType type, const Segment& segment, float t, Vector3& position,
                           Vector3& derivative);

Vector3 Derivative(SplineType type, const Segment& segment, float t) {
    if (type == SplineType::Bezier) {
        const float u = 1.0f - t;
        return (segment.p1 - segment.p0) * (3.0f * u * u) + (segment.p2 - segment.p1) * (6.0f * u * t) +
               (segment.p3 - segment.p2) * (3.0f * t * t);
    }
    Vector3 position;
    Vector3 derivative;
    PositionAndDerivative(type, segment, t, position, derivative);
    return derivative;
}

// Position and Derivative at once, to the same bits: the derivative's pyramid holds the position.
void PositionAndDerivative(SplineType type, const Segment& segment, float t, Vector3& position,
                           Vector3& derivative) {
    if (type == SplineType::Bezier) {
        position = Position(type, segment, t);
        derivative = Derivative(type, segment, t);
        return;
    }
    const Segment& s = segment;
    const float u = s.k1 + (s.k2 - s.k1) * t;
    const Vector3 zero;
    Vector3 a1, a2, a3, b1, b2;
    Vector3 da1, da2, da3, db1, db2, dc;
    Blend(s.k0, s.k1, u, s.p0, zero, s.p1, zero, a1, da1);
    Blend(s.k1, s.k2, u, s.p1, zero, s.p2, zero, a2, da2);
    Blend(s.k2, s.k3, u, s.p2, zero, s.p3, zero, a3, da3);
    // From this level on the inputs depend on u themselves, so their derivatives must be passed
    // along; the first level blends fixed points and passes zero.
    Blend(s.k0, s.k2, u, a1, da1, a2, da2, b1, db1);
    Blend(s.k1, s.k3, u, a2, da2, a3, da3, b2, db2);
    Blend(s.k1, s.k2, u, b1, db1, b2, db2, position, dc);
    // The pyramid differentiates by the knot value u. Callers need the derivative by t, and u
    // moves k2 - k1 for each unit of t.
    derivative = dc * (s.k2 - s.k1);
}

// Integrates speed over [from, to] with five samples. Nodes are mapped from [-1, 1] to the
// interval by its middle and half width, and the sum is scaled by that half width. Equal ends give
// 0, which Evaluate can meet at the start of a step.
float ArcLength(SplineType type, const Segment& segment, float from, float to) {
    const float half = (to - from) * 0.5f;
    const float middle = (to + from) * 0.5f;
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        sum += GaussWeights[i] * Derivative(type, segment, middle + half * GaussNodes[i]).Magnitude();
    }
    return sum * half;
}

// Reads segmentCount from the table, so Build must set it before the first call. The index must be
// below that count.
Segment MakeSegment(const Table& table, int index) {
    const std::vector<Vector3>& points = table.points;
    const int count = static_cast<int>(points.size());
    const bool closed = table.closed;
    Segment segment;
    if (table.type == SplineType::Bezier) {
        const int first = index * 3;
        segment.p0 = points[static_cast<size_t>(first)];
        segment.p1 = points[static_cast<size_t>(first + 1)];
        segment.p2 = points[static_cast<size_t>(first + 2)];
        // The closing segment wraps by the points in use, not by all points: with 7 points and 2
        // segments, the last one ends at index 6 % 6 = 0, the first anchor, and point 6 stays out.
        segment.p3 = points[static_cast<size_t>(closed ? (first + 3) % (table.segmentCount * 3) : first + 3)];
        return segment;
    }
    const auto at = [&](int i) -> Vector3 {
        if (closed) {
            // Adding count before the second remainder handles negative indices, as % keeps the
            // sign in C++: with 4 points, -1 becomes 3.
            return points[static_cast<size_t>(((i % count) + count) % count)];
        }
        // Open ends continue the end segments straight, so the curve leaves its ends naturally.
        if (i < 0) {
            return points[0] * 2.0f - points[1];
        }
        if (i >= count) {
            return points[static_cast<size_t>(count - 1)] * 2.0f - points[static_cast<size_t>(count - 2)];
        }
        return points[static_cast<size_t>(i)];
    };
    segment.p0 = at(index - 1);
    segment.p1 = at(index);
    segment.p2 = at(index + 1);
    segment.p3 = at(index + 2);
    // Knots restart at 0 in each segment. Only their differences enter the blending, and small
    // values keep float precision on long curves.
    segment.k0 = 0.0f;
    segment.k1 = segment.k0 + KnotInterval(segment.p0, segment.p1);
    segment.k2 = segment.k1 + KnotInterval(segment.p1, segment.p2);
    segment.k3 = segment.k2 + KnotInterval(segment.p2, segment.p3);
    return segment;
}

std::shared_ptr<const Table> Build(const std::vector<Vector3>& points, SplineType type, bool closed) {
    auto table = std::make_shared<Table>();
    table->points = points;
    table->type = type;
    table->closed = closed;
    const int count = static_cast<int>(points.size());
    if (type == SplineType::Bezier) {
        // Open curves spend one point on the first anchor and three per segment: 7 points give 2
        // segments, 6 give 1. Closed curves need three per segment, so 6 points give 2.
        table->segmentCount = closed ? (count >= 3 ? count / 3 : 0) : (count >= 4 ? (count - 1) / 3 : 0);
    } else {
        table->segmentCount = count < 2 ? 0 : (closed ? count : count - 1);
    }
    const int segmentCount = table->segmentCount;
    // Too few points leave segments and cumulative empty. Length then reads 0, and the samplers
    // test segmentCount before indexing either list.
    if (segmentCount == 0) {
        return table;
    }
    table->segments.reserve(static_cast<size_t>(segmentCount));
    table->cumulative.reserve(static_cast<size_t>(segmentCount * Subdivisions + 1));
    // The leading 0 makes entry i the start of step i and entry i + 1 its end, so 3 segments give
    // 49 entries for 48 steps.
    table->cumulative.push_back(0.0f);
    for (int s = 0; s < segmentCount; ++s) {
        table->segments.push_back(MakeSegment(*table, s));
        for (int k = 0; k < Subdivisions; ++k) {
            const float from = static_cast<float>(k) / Subdivisions;
            const float to = static_cast<float>(k + 1) / Subdivisions;
            table->cumulative.push_back(table->cumulative.back() +
                                        ArcLength(type, table->segments.back(), from, to));
        }
    }
    return table;
}

// Same points to the bit (so a table found here samples exactly like a fresh one).
bool SameInput(const Table& table, const std::vector<Vector3>& points, SplineType type, bool closed) {
    // The empty test keeps memcmp from being given a null pointer. Comparing bytes means 0.0 and
    // -0.0 count as different input, in line with HashInput, which also works on bytes.
    return table.type == type && table.closed == closed && table.points.size() == points.size() &&
           (points.empty() ||
            std::memcmp(table.points.data(), points.data(), points.size() * sizeof(Vector3)) == 0);
}

uint64_t HashInput(const std::vector<Vector3>& points, SplineType type, bool closed) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    const int header[2] = {static_cast<int>(type), closed ? 1 : 0};
    mix(header, sizeof(header));
    if (!points.empty()) {
        mix(points.data(), points.size() * sizeof(Vector3));
    }
    return hash;
}

// The engine's registry of built tables, keyed by their input. Tables no curve holds any more are
// dropped once it fills, so it keeps at most Capacity idle ones between level loads.
class TableRegistry {
public:
    static TableRegistry& Instance() {
        static TableRegistry registry;
        return registry;
    }

    std::shared_ptr<const Table> Get(const std::vector<Vector3>& points, SplineType type, bool closed) {
        const uint64_t hash = HashInput(points, type, closed);
        for (const Entry& entry : _entries) {
            // The hash only rules entries out quickly; SameInput decides, so two inputs with the
            // same hash still get separate tables.
            if (entry.hash == hash && SameInput(*entry.table, points, type, closed)) {
                return entry.table;
            }
        }
        if (_entries.size() >= Capacity) {
            // A use count of 1 means the registry is the sole owner. Tables held by curves stay,
            // so the list can grow past Capacity while they are in use.
            _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                          [](const Entry& entry) { return entry.table.use_count() == 1; }),
                           _entries.end());
        }
        Entry entry{hash, Build(points, type, closed)};
        _entries.push_back(entry);
        return entry.table;
    }

private:
    static constexpr size_t Capacity = 256;

    struct Entry {
        uint64_t hash = 0;
        std::shared_ptr<const Table> table;
    };
    std::vector<Entry> _entries;
};

// Where a distance falls in one step of the arc-length table, as a cubic through both ends that
// matches the speed there (the inverse of the arc length is smooth inside a step).
struct StepFit {
    float t0 = 0.0f;
    float start = 0.0f;
    float length = 0.0f;
    float m0 = 1.0f;
    float m1 = 1.0f;
    // A step too short or with speeds a cubic cannot follow monotonically leaves it to Evaluate.
    bool usable = false;

    // Call only when usable is set, since it divides by length. x is the fraction of the step's
    // length covered and h the fraction of its parameter range. With m0 = m1 = 1 the cubic reduces
    // to h = x; with m0 = 1.5 and m1 = 0.75, x = 0.5 gives about 0.594, further along because the
    // curve starts slower.
    float ParameterAt(float distance) const {
        const float x = Mathf::Clamp01((distance - start) / length);
        const float x2 = x * x;
        const float x3 = x2 * x;
        const float h = (x3 - 2.0f * x2 + x) * m0 + (3.0f * x2 - 2.0f * x3) + (x3 - x2) * m1;
        return t0 + Mathf::Clamp01(h) / Subdivisions;
    }
};

// `startSpeed`, when not negative, is the speed at the step's start already known (the end of the
// step before in the same segment); the end speed is left in `endSpeed`.
StepFit FitStep(const Table& table, int step, float startSpeed, float& endSpeed) {
    StepFit fit;
    const Segment& segment = table.segments[static_cast<size_t>(step / Subdivisions)];
    fit.t0 = static_cast<float>(step % Subdivisions) / Subdivisions;
    fit.start = table.cumulative[static_cast<size_t>(step)];
    fit.length = table.cumulative[static_cast<size_t>(step + 1)] - fit.start;
    const float v0 = startSpeed >= 0.0f ? startSpeed : Derivative(table.type, segment, fit.t0).Magnitude();
    const float v1 = Derivative(table.type, segment, fit.t0 + 1.0f / Subdivisions).Magnitude();
    endSpeed = v1;
    // Written as negated comparisons so that NaN also ends here, with usable still false. endSpeed
    // is already set by then, so the following step can reuse it.
    if (!(fit.length > 1e-6f) || !(v0 > 1e-6f) || !(v1 > 1e-6f)) {
        return fit;
    }
    // Slopes of the parameter against the distance, both scaled to the step.
    fit.m0 = fit.length * Subdivisions / v0;
    // A step of length 0.5 crossed at a constant speed of 8 gives 0.5 * 16 / 8 = 1, the
    // straight-line slope. Slopes from 0 to 3 at both ends are enough to keep the cubic from
    // running backwards.
    fit.m1 = fit.length * Subdivisions / v1;
    fit.usable = fit.m0 <= 3.0f && fit.m1 <= 3.0f;
    return fit;
}

// The tangent has a chain of fallbacks, so it has a direction even where the derivative vanishes,
// such as t = 0 on a Bezier segment whose p0 and p1 coincide. The thresholds compare squared
// lengths: 1e-12 stands for a length of 1e-6.
SplineSample SampleAt(SplineType type, const Segment& segment, float t) {
    SplineSample sample;
    Vector3 direction;
    PositionAndDerivative(type, segment, t, sample.position, direction);
    if (direction.SqrMagnitude() < 1e-12f) {
        // A cusp or coincident points: look a little ahead and behind instead.
        direction = Position(type, segment, std::min(t + 1e-3f, 1.0f)) -
                    Position(type, segment, std::max(t - 1e-3f, 0.0f));
    }
    if (direction.SqrMagnitude() < 1e-12f) {
        direction = segment.p2 - segment.p1;
    }
    sample.tangent = direction.SqrMagnitude() < 1e-12f ? Vector3::Forward() : direction.Normalized();
    return sample;
}

} // namespace

void DeclareEnum(EnumBuilder<SplineType>& values) {
    values.Value("CatmullRom", SplineType::CatmullRom).Value("Bezier", SplineType::Bezier);
}

SplineCurve::SplineCurve(const std::vector<Vector3>& points, SplineType type, bool closed) {
    Set(points, type, closed);
}

// Default-constructed curves share this one empty table, so the accessors can dereference _table
// without a null check.
std::shared_ptr<const SplineCurve::Table> SplineCurve::Empty() {
    static const std::shared_ptr<const Table> empty = std::make_shared<const Table>();
    return empty;
}

void SplineCurve::Set(const std::vector<Vector3>& points, SplineType type, bool closed) {
    _table = TableRegistry::Instance().Get(points, type, closed);
}

int SplineCurve::UnusedPointCount() const {
    const int count = static_cast<int>(_table->points.size());
    if (_table->type != SplineType::Bezier || count == 0) {
        return 0;
    }
    // With 6 open Bezier points, 6 - 1 - 3 leaves 2 unused; with 7 closed ones, 7 - 6 leaves 1. A
    // lone open point counts as the first anchor and gives 0.
    return _table->closed ? count - 3 * _table->segmentCount : count - 1 - 3 * _table->segmentCount;
}

float SplineCurve::NormalizeDistance(float distance) const {
    const float length = Length();
    // The negated test also catches a NaN length. On a curve of length 10, a distance of 12
    // becomes 2 when closed and 10 when open.
    if (!(length > 0.0f) || !std::isfinite(distance)) {
        return 0.0f;
    }
    return _table->closed ? Mathf::Repeat(distance, length) : Mathf::Clamp(distance, 0.0f, length);
}

SplineSample SplineCurve::EvaluateSegment(int segment, float t) const {
    if (_table->segmentCount == 0) {
        return SplineSample{_table->points.empty() ? Vector3{} : _table->points.front(), Vector3::Forward()};
    }
    const int index = Mathf::Clamp(segment, 0, _table->segmentCount - 1);
    return SampleAt(_table->type, _table->segments[static_cast<size_t>(index)], Mathf::Clamp01(t));
}

SplineSample SplineCurve::Evaluate(float distance) const {
    if (_table->segmentCount == 0) {
        return SplineSample{_table->points.empty() ? Vector3{} : _table->points.front(), Vector3::Forward()};
    }
    const Table& table = *_table;
    const std::vector<float>& cumulative = table.cumulative;
    const float d = NormalizeDistance(distance);
    // Finds the first boundary beyond d; the entry before it starts the step. With boundaries 0,
    // 0.5, 1.0 and d = 0.7, that is step 1 with 0.2 left to cover. At the full length there is no
    // later boundary, and the clamp selects the last step.
    const auto upper = std::upper_bound(cumulative.begin(), cumulative.end(), d);
    const int last = static_cast<int>(cumulative.size()) - 2;
    const int step = Mathf::Clamp(static_cast<int>(upper - cumulative.begin()) - 1, 0, last);
    const Segment& segment = table.segments[static_cast<size_t>(step / Subdivisions)];
    const float t0 = static_cast<float>(step % Subdivisions) / Subdivisions;
    const float t1 = t0 + 1.0f / Subdivisions;
    const float stepLength =
        cumulative[static_cast<size_t>(step + 1)] - cumulative[static_cast<size_t>(step)];
    const float target = d - cumulative[static_cast<size_t>(step)];
    float t = t0;
    if (stepLength > 0.0f) {
        t = t0 + (t1 - t0) * Mathf::Clamp01(target / stepLength);
        // Newton steps on the arc length within the step make the speed along the curve uniform.
        for (int i = 0; i < 3; ++i) {
            const float speed = Derivative(table.type, segment, t).Magnitude();
            if (speed < 1e-8f) {
                break;
            }
            // Speed is the slope of arc length against t, so the length error over speed is the
            // correction. Clamping keeps t inside the step that target is measured from.
            t = Mathf::Clamp(t - (ArcLength(table.type, segment, t0, t) - target) / speed, t0, t1);
        }
    }
    return SampleAt(table.type, segment, t);
}

void SplineCurve::SampleEvenly(float step, std::vector<SplineSample>& out) const {
    out.clear();
    const float length = Length();
    // Bounds the sample count before the cast to int below. The negated forms reject NaN too, and
    // out has already been cleared, so a refused step leaves it empty.
    if (!(step > 0.0f) || !(length / step < MaxEvenSamples)) {
        return;
    }
    if (_table->segmentCount == 0 || !(length > 0.0f)) {
        out.push_back(Evaluate(0.0f));
        return;
    }
    const Table& table = *_table;
    const std::vector<float>& cumulative = table.cumulative;
    const int last = static_cast<int>(cumulative.size()) - 2;
    // Rounding up and adding one includes both ends: length 10 with step 3 gives 5 samples at 0,
    // 3, 6, 9 and 10, the last cut back to the length by fmin.
    const int count = static_cast<int>(std::ceil(length / step)) + 1;
    out.reserve(static_cast<size_t>(count));
    int current = 0;
    float endSpeed = -1.0f;
    StepFit fit = FitStep(table, current, -1.0f, endSpeed);
    for (int i = 0; i < count; ++i) {
        const float distance = std::fmin(static_cast<float>(i) * step, length);
        // The step Evaluate picks: the last one starting at or before the distance.
        int index = current;
        // Distances do not decrease, so the search resumes from the current step and the whole
        // pass walks the table once.
        while (index < last && cumulative[static_cast<size_t>(index + 1)] <= distance) {
            ++index;
        }
        // The speed is carried over only inside a segment. At a segment boundary the parameter's
        // scale can change, so the start speed is computed afresh, as it also is after skipped
        // steps.
        if (index != current) {
            // The next step of the same segment starts where this one ended.
            const bool follows = index == current + 1 && index % Subdivisions != 0;
            current = index;
            fit = FitStep(table, current, follows ? endSpeed : -1.0f, endSpeed);
        }
        // A closed curve's end is its start again, as Evaluate wraps it.
        if (!fit.usable || (table.closed && distance >= length)) {
            out.push_back(Evaluate(distance));
            continue;
        }
        const Segment& segment = table.segments[static_cast<size_t>(current / Subdivisions)];
        out.push_back(SampleAt(table.type, segment, fit.ParameterAt(distance)));
    }
}

} // namespace engine
