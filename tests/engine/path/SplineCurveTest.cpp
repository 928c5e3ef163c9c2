/*
 * Checks the geometry of SplineCurve: length, position and tangent by distance, even sampling, and
 * the behaviour on odd input. The reference is a Polyline that walks the curve through
 * EvaluateSegment in tiny steps and adds up the distance, independent of the curve's own mapping
 * from distance to position. A shared set of open and closed curves of both types runs through the
 * accuracy tests, while the later tests use small point lists whose results can be worked out by
 * hand. The last test covers the table that curves with equal input share.
 */
#include "engine/path/SplineCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using engine::SplineCurve;
using engine::SplineType;
using engine::Vector3;

// A tolerance of 0 demands equal components, and a NaN fails at any tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The curve as a dense polyline with the distance travelled at each vertex.
struct Polyline {
    // The two vectors grow together: distances[i] is the length travelled from points[0] to
    // points[i].
    std::vector<Vector3> points;
    std::vector<float> distances;

    explicit Polyline(const SplineCurve& curve, int stepsPerSegment = 4000) {
        // Summed in double because thousands of tiny steps would pile up rounding error in a
        // float.
        double travelled = 0.0;
        for (int s = 0; s < curve.SegmentCount(); ++s) {
            // Later segments start at step 1, since their step 0 is the joint that the previous
            // segment has already added.
            for (int i = s == 0 ? 0 : 1; i <= stepsPerSegment; ++i) {
                const Vector3 p =
                    curve.EvaluateSegment(s, static_cast<float>(i) / static_cast<float>(stepsPerSegment))
                        .position;
                if (!points.empty()) {
                    travelled += Vector3::Distance(points.back(), p);
                }
                points.push_back(p);
                distances.push_back(static_cast<float>(travelled));
            }
        }
    }
    // Needs a curve with at least one segment; otherwise distances is empty and has no last
    // element.
    float Length() const { return distances.back(); }
    // Finds the first vertex at or beyond the distance, stopping at the last one, and interpolates
    // from the vertex before it. With distances 0, 1, 3 and a request for 2, i ends at 2 and t is
    // (2 - 1) / 2 = 0.5.
    Vector3 At(float distance) const {
        size_t i = 1;
        while (i + 1 < distances.size() && distances[i] < distance) {
            ++i;
        }
        const float span = distances[i] - distances[i - 1];
        // Two vertices in the same place have no span to divide by, so the earlier one is taken.
        const float t = span > 0.0f ? (distance - distances[i - 1]) / span : 0.0f;
        return Vector3::LerpUnclamped(points[i - 1], points[i], t);
    }
};

struct CurveCase {
    const char* name;
    std::vector<Vector3> points;
    SplineType type;
    bool closed;
};

// Bezier segments share their end points, so an open curve takes 3n + 1 points (7 for two
// segments) and a closed one 3n (6 for two), its last segment ending at the first point. Other
// counts would leave points unused.
std::vector<CurveCase> Cases() {
    return {
        // A track with a long straight, a tight bend and a rise: unevenly spaced points.
        {"open Catmull-Rom",
         {{0, 0, 0}, {0, 0, 30}, {2, 0, 33}, {6, 1, 34}, {7, 2, 40}, {7, 2, 90}},
         SplineType::CatmullRom,
         false},
        {"closed Catmull-Rom",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 3, 10}},
         SplineType::CatmullRom,
         true},
        {"open Bezier",
         {{0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, {15, 0, 10}, {20, 4, 15}, {20, 0, 25}},
         SplineType::Bezier,
         false},
        {"closed Bezier",
         {{0, 0, 0}, {4, 0, -2}, {8, 0, 2}, {10, 0, 6}, {12, 0, 10}, {-2, 0, 12}},
         SplineType::Bezier,
         true},
    };
}

TEST(SplineCurve, ArcLengthMatchesAFinePolyline) {
    for (const CurveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SplineCurve curve(c.points, c.type, c.closed);
        const Polyline polyline(curve);
        // The tolerance grows with the curve: 0.01 for a length of 100.
        EXPECT_NEAR(curve.Length(), polyline.Length(), polyline.Length() * 1e-4f);
    }
}

TEST(SplineCurve, DistancesLandWhereThePolylineHasTravelledAsFar) {
    for (const CurveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SplineCurve curve(c.points, c.type, c.closed);
        const Polyline polyline(curve);
        const int steps = 97;
        // Runs from 0 to steps inclusive, so both ends of the curve are compared as well.
        for (int i = 0; i <= steps; ++i) {
            const float distance = curve.Length() * static_cast<float>(i) / steps;
            ExpectNear(curve.Evaluate(distance).position, polyline.At(distance), 2e-3f * curve.Length());
        }
    }
}

TEST(SplineCurve, TangentPointsAlongTheDirectionOfTravel) {
    for (const CurveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SplineCurve curve(c.points, c.type, c.closed);
        const float step = 0.01f;
        // Stays one step away from both ends, because an open curve clamps distances and would
        // shorten the chord there.
        for (float d = step; d < curve.Length() - step; d += curve.Length() / 50.0f) {
            // The chord between two points 0.02 apart, centred on d, stands in for the true
            // direction.
            const Vector3 chord =
                (curve.Evaluate(d + step).position - curve.Evaluate(d - step).position).Normalized();
            const Vector3 tangent = curve.Evaluate(d).tangent;
            EXPECT_NEAR(tangent.Magnitude(), 1.0f, 1e-4f);
            // A dot product of 0.999 between unit vectors allows about 2.6 degrees.
            EXPECT_GT(Vector3::Dot(tangent, chord), 0.999f) << "at " << d;
        }
    }
}

// Even samples sit where Evaluate puts the same distances (well under a pixel of a drawn path),
// including the very end, on every kind of curve and on a level's gently bending track.
TEST(SplineCurve, EvenSamplesMatchEvaluateAtTheSameDistances) {
    std::vector<CurveCase> cases = Cases();
    cases.push_back({"level track",
                     {{0, 0, 0},
                      {4.7f, 0, 44},
                      {8.5f, 0, 88},
                      {4.7f, 0, 132},
                      {0, 0, 176},
                      {0, 0, 206},
                      {0, 0, 220},
                      {0, 0, 264}},
                     SplineType::CatmullRom,
                     false});
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SplineCurve curve(c.points, c.type, c.closed);
        for (const float step : {1.0f, 0.37f}) {
            std::vector<engine::SplineSample> samples;
            curve.SampleEvenly(step, samples);
            // One sample per started step plus the one at distance 0. A length of 10 with step
            // 0.37 gives ceil(27.03) + 1 = 29. The loop below depends on the count, hence the
            // assert.
            ASSERT_EQ(samples.size(), static_cast<size_t>(std::ceil(curve.Length() / step)) + 1);
            for (size_t i = 0; i < samples.size(); ++i) {
                // The last multiple may pass the end: 28 * 0.37 = 10.36 is capped to the length of
                // 10.
                const float distance = std::fmin(static_cast<float>(i) * step, curve.Length());
                const engine::SplineSample expected = curve.Evaluate(distance);
                ExpectNear(samples[i].position, expected.position, 2e-3f);
                EXPECT_GT(Vector3::Dot(samples[i].tangent, expected.tangent), 0.99999f) << "at " << distance;
            }
        }
    }
}

TEST(SplineCurve, EvenSamplesOfDegenerateInput) {
    // Starts with three entries so that an empty result proves the call clears what was there.
    std::vector<engine::SplineSample> samples(3);
    const SplineCurve curve({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}, SplineType::CatmullRom, false);
    // The first three steps cannot advance along the curve; the last would ask for about ten
    // billion samples over 10 units.
    for (const float step : {0.0f, -1.0f, std::nanf(""), 1e-9f}) {
        curve.SampleEvenly(step, samples);
        EXPECT_TRUE(samples.empty()) << "step " << step;
    }
    curve.SampleEvenly(0.5f, samples);
    // 10 / 0.5 + 1 = 21. Sample 10 falls on the repeated point at z = 5 and must still have a unit
    // tangent.
    ASSERT_EQ(samples.size(), 21u);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].position.z, 0.5f * static_cast<float>(i), 1e-2f);
        EXPECT_NEAR(samples[i].tangent.Magnitude(), 1.0f, 1e-3f);
    }
    // A curve without length is one sample where it sits.
    const SplineCurve single({{1, 2, 3}}, SplineType::CatmullRom, false);
    single.SampleEvenly(1.0f, samples);
    ASSERT_EQ(samples.size(), 1u);
    ExpectNear(samples[0].position, {1, 2, 3}, 0.0f);
}

TEST(SplineCurve, CatmullRomPassesThroughItsControlPoints) {
    const std::vector<Vector3> points{{0, 0, 0}, {3, 0, 4}, {3, 2, 9}, {-1, 0, 12}};
    const SplineCurve open(points, SplineType::CatmullRom, false);
    // Covers the start of the three segments; the last control point starts none and is checked
    // through the full length below.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        ExpectNear(open.EvaluateSegment(i, 0.0f).position, points[static_cast<size_t>(i)], 1e-4f);
    }
    ExpectNear(open.Evaluate(0.0f).position, points.front(), 1e-4f);
    ExpectNear(open.Evaluate(open.Length()).position, points.back(), 1e-3f);

    const SplineCurve closed(points, SplineType::CatmullRom, true);
    // Closing adds a segment from the last point back to the first, so four points give four
    // segments instead of three.
    EXPECT_EQ(closed.SegmentCount(), 4);
    ExpectNear(closed.Evaluate(closed.Length()).position, points.front(), 1e-3f);
}

TEST(SplineCurve, UnevenSpacingNeitherOvershootsNorLoops) {
    // A short step between two long ones makes a uniform Catmull-Rom curve run backwards.
    const SplineCurve curve({{0, 0, 0}, {0, 0, 1}, {0, 0, 1.1f}, {0, 0, 20}}, SplineType::CatmullRom, false);
    // All points lie on one line, so any stretch run backwards would make the curve longer than
    // 20.
    EXPECT_NEAR(curve.Length(), 20.0f, 1e-3f);
    // Below zero, so the first sample at z = 0 passes the strict comparison.
    float previous = -1.0f;
    for (float d = 0.0f; d <= curve.Length(); d += 0.05f) {
        const Vector3 p = curve.Evaluate(d).position;
        EXPECT_GT(p.z, previous);
        EXPECT_NEAR(p.z, d, 1e-3f);
        previous = p.z;
    }
}

TEST(SplineCurve, OpenCurvesClampDistancesAndClosedOnesWrap) {
    const std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const SplineCurve open(points, SplineType::CatmullRom, false);
    ExpectNear(open.Evaluate(-5.0f).position, points.front(), 1e-4f);
    ExpectNear(open.Evaluate(open.Length() + 5.0f).position, points.back(), 1e-3f);
    // A distance beyond an open curve becomes its length, while the closed curve below takes
    // length + 3 as 3 and -3 as length - 3.
    EXPECT_FLOAT_EQ(open.NormalizeDistance(open.Length() + 5.0f), open.Length());

    const SplineCurve closed(points, SplineType::CatmullRom, true);
    const float length = closed.Length();
    ExpectNear(closed.Evaluate(length + 3.0f).position, closed.Evaluate(3.0f).position, 1e-3f);
    ExpectNear(closed.Evaluate(-3.0f).position, closed.Evaluate(length - 3.0f).position, 1e-3f);
    // NaN can be neither clamped nor wrapped, so it becomes 0, the start of the curve.
    EXPECT_FLOAT_EQ(closed.NormalizeDistance(std::nanf("")), 0.0f);
}

TEST(SplineCurve, DegenerateInputStaysFinite) {
    // Without points there is no place to return, so the zero vector is expected at any distance.
    const SplineCurve empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.Evaluate(3.0f).position, Vector3{}, 0.0f);

    const SplineCurve single({{1, 2, 3}}, SplineType::CatmullRom, false);
    EXPECT_EQ(single.Length(), 0.0f);
    ExpectNear(single.Evaluate(1.0f).position, {1, 2, 3}, 0.0f);

    // Repeated points make a zero-length segment in the middle of the path.
    const SplineCurve repeated({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}, SplineType::CatmullRom, false);
    EXPECT_NEAR(repeated.Length(), 10.0f, 1e-3f);
    // Steps of 0.25 are exact in floating point, so d hits 5 exactly, where the zero-length
    // segment lies and a division by its length would yield NaN.
    for (float d = 0.0f; d <= 10.0f; d += 0.25f) {
        const engine::SplineSample sample = repeated.Evaluate(d);
        EXPECT_TRUE(std::isfinite(sample.position.z) && std::isfinite(sample.tangent.z));
        EXPECT_NEAR(sample.position.z, d, 1e-2f);
        EXPECT_NEAR(sample.tangent.Magnitude(), 1.0f, 1e-3f);
    }
}

TEST(SplineCurve, BezierLeavesIncompleteTrailingPointsUnused) {
    // The first four points make a segment and the next would need three more; only two are left,
    // so the curve ends at z = 3.
    const SplineCurve open({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}},
                           SplineType::Bezier, false);
    EXPECT_EQ(open.SegmentCount(), 1);
    EXPECT_EQ(open.UnusedPointCount(), 2);
    EXPECT_NEAR(open.Length(), 3.0f, 1e-4f);

    // A closed segment uses three points and returns to the first, which leaves the fourth over.
    const SplineCurve closed({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, SplineType::Bezier, true);
    EXPECT_EQ(closed.SegmentCount(), 1);
    EXPECT_EQ(closed.UnusedPointCount(), 1);
}

// Equal input shares one table and samples exactly as the first curve built from it did; any
// change to the points, the type or closedness gets a table of its own.
TEST(SplineCurve, EqualInputSharesItsTableAndChangedInputGetsItsOwn) {
    // Seven points also form a complete open Bezier curve, so the list is valid for both types.
    const std::vector<Vector3> points{{0.0f, 0.0f, 0.0f},   {1.5f, 0.0f, 4.0f},  {-2.0f, 0.5f, 9.0f},
                                      {0.25f, 0.0f, 13.0f}, {3.0f, 0.0f, 17.5f}, {0.0f, 1.0f, 21.0f},
                                      {-7.5f, 0.0f, 26.0f}};
    const SplineCurve first(points, SplineType::CatmullRom, false);
    std::vector<engine::SplineSample> samples;
    for (int i = 0; i <= 200; ++i) {
        samples.push_back(first.Evaluate(first.Length() * static_cast<float>(i) / 200.0f));
    }

    SplineCurve again;
    // Passes a copy of the points: sharing must depend on their values, not on where they are
    // stored.
    again.Set(std::vector<Vector3>(points), SplineType::CatmullRom, false);
    EXPECT_TRUE(again.SharesTableWith(first));
    // Compares bytes, which is stricter than == because 0 and -0 differ. This relies on
    // SplineSample having no padding.
    const auto sameBits = [](const engine::SplineSample& a, const engine::SplineSample& b) {
        return std::memcmp(&a, &b, sizeof(a)) == 0;
    };
    for (int i = 0; i <= 200; ++i) {
        EXPECT_TRUE(sameBits(again.Evaluate(first.Length() * static_cast<float>(i) / 200.0f),
                             samples[static_cast<size_t>(i)]))
            << "sample " << i;
    }

    std::vector<Vector3> nudged = points;
    // The next float above 0.25, about 3e-8 away, is enough to require another table.
    nudged[3].x = std::nextafter(nudged[3].x, 1.0f);
    std::vector<Vector3> signedZero = points;
    // -0.0f == 0.0f is true, so a lookup that compared points with == would share the table here.
    signedZero[0].x = -0.0f;
    const struct {
        const char* name;
        SplineCurve curve;
    } changed[] = {
        {"one point a float step away", SplineCurve(nudged, SplineType::CatmullRom, false)},
        {"zero of the other sign", SplineCurve(signedZero, SplineType::CatmullRom, false)},
        {"closed", SplineCurve(points, SplineType::CatmullRom, true)},
        {"Bezier", SplineCurve(points, SplineType::Bezier, false)},
        {"a point fewer",
         SplineCurve(std::vector<Vector3>(points.begin(), points.end() - 1), SplineType::CatmullRom, false)},
    };
    for (const auto& entry : changed) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.curve.SharesTableWith(first));
    }
    // A curve set anew leaves the one it shared with untouched.
    again.Set(nudged, SplineType::CatmullRom, false);
    // Relies on the nudged curve staying first in the array above.
    EXPECT_TRUE(again.SharesTableWith(changed[0].curve));
    // Sample 100 of 200 is the halfway one, recorded before the other curves existed.
    EXPECT_TRUE(sameBits(first.Evaluate(first.Length() * 0.5f), samples[100]));
}

} // namespace
