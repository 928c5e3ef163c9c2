#include "engine/path/SplineCurve.h"

#include "engine/core/Mathf.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Arc-length table resolution; lengths inside each step come from Gauss-Legendre quadrature, so
// the table stays exact to float precision for any curve a level uses.
constexpr int Subdivisions = 16;
// Knot spacing floor for coincident control points.
constexpr float MinKnotInterval = 1e-4f;

constexpr float GaussNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float GaussWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

float KnotInterval(const Vector3& a, const Vector3& b) {
    return std::max(std::sqrt(Vector3::Distance(a, b)), MinKnotInterval);
}

// One step of the Barry-Goldman pyramid: the value and derivative of blending x and y over [a, b].
void Blend(float a, float b, float u, const Vector3& x, const Vector3& dx, const Vector3& y,
           const Vector3& dy, Vector3& value, Vector3& derivative) {
    const float span = b - a;
    const float wx = (b - u) / span;
    const float wy = (u - a) / span;
    value = x * wx + y * wy;
    derivative = (y - x) / span + dx * wx + dy * wy;
}

} // namespace

void DeclareEnum(EnumBuilder<SplineType>& values) {
    values.Value("CatmullRom", SplineType::CatmullRom).Value("Bezier", SplineType::Bezier);
}

SplineCurve::SplineCurve(std::vector<Vector3> points, SplineType type, bool closed) {
    Set(std::move(points), type, closed);
}

void SplineCurve::Set(std::vector<Vector3> points, SplineType type, bool closed) {
    _points = std::move(points);
    _type = type;
    _closed = closed;
    Build();
}

int SplineCurve::UnusedPointCount() const {
    const int count = static_cast<int>(_points.size());
    if (_type != SplineType::Bezier || count == 0) {
        return 0;
    }
    return _closed ? count - 3 * _segmentCount : count - 1 - 3 * _segmentCount;
}

void SplineCurve::Build() {
    const int count = static_cast<int>(_points.size());
    if (_type == SplineType::Bezier) {
        _segmentCount = _closed ? (count >= 3 ? count / 3 : 0) : (count >= 4 ? (count - 1) / 3 : 0);
    } else {
        _segmentCount = count < 2 ? 0 : (_closed ? count : count - 1);
    }
    _segments.clear();
    _cumulative.clear();
    if (_segmentCount == 0) {
        return;
    }
    _segments.reserve(static_cast<size_t>(_segmentCount));
    _cumulative.reserve(static_cast<size_t>(_segmentCount * Subdivisions + 1));
    _cumulative.push_back(0.0f);
    for (int s = 0; s < _segmentCount; ++s) {
        _segments.push_back(MakeSegment(s));
        for (int k = 0; k < Subdivisions; ++k) {
            const float from = static_cast<float>(k) / Subdivisions;
            const float to = static_cast<float>(k + 1) / Subdivisions;
            _cumulative.push_back(_cumulative.back() + ArcLength(_segments.back(), from, to));
        }
    }
}

SplineCurve::Segment SplineCurve::MakeSegment(int index) const {
    const int count = static_cast<int>(_points.size());
    Segment segment;
    if (_type == SplineType::Bezier) {
        const int first = index * 3;
        segment.p0 = _points[static_cast<size_t>(first)];
        segment.p1 = _points[static_cast<size_t>(first + 1)];
        segment.p2 = _points[static_cast<size_t>(first + 2)];
        segment.p3 = _points[static_cast<size_t>(_closed ? (first + 3) % (_segmentCount * 3) : first + 3)];
        return segment;
    }
    const auto at = [&](int i) -> Vector3 {
        if (_closed) {
            return _points[static_cast<size_t>(((i % count) + count) % count)];
        }
        // Open ends continue the end segments straight, so the curve leaves its ends naturally.
        if (i < 0) {
            return _points[0] * 2.0f - _points[1];
        }
        if (i >= count) {
            return _points[static_cast<size_t>(count - 1)] * 2.0f - _points[static_cast<size_t>(count - 2)];
        }
        return _points[static_cast<size_t>(i)];
    };
    segment.p0 = at(index - 1);
    segment.p1 = at(index);
    segment.p2 = at(index + 1);
    segment.p3 = at(index + 2);
    segment.k0 = 0.0f;
    segment.k1 = segment.k0 + KnotInterval(segment.p0, segment.p1);
    segment.k2 = segment.k1 + KnotInterval(segment.p1, segment.p2);
    segment.k3 = segment.k2 + KnotInterval(segment.p2, segment.p3);
    return segment;
}

Vector3 SplineCurve::Position(const Segment& segment, float t) const {
    if (_type == SplineType::Bezier) {
        const float u = 1.0f - t;
        return segment.p0 * (u * u * u) + segment.p1 * (3.0f * u * u * t) + segment.p2 * (3.0f * u * t * t) +
               segment.p3 * (t * t * t);
    }
    const Segment& s = segment;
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

Vector3 SplineCurve::Derivative(const Segment& segment, float t) const {
    if (_type == SplineType::Bezier) {
        const float u = 1.0f - t;
        return (segment.p1 - segment.p0) * (3.0f * u * u) + (segment.p2 - segment.p1) * (6.0f * u * t) +
               (segment.p3 - segment.p2) * (3.0f * t * t);
    }
    const Segment& s = segment;
    const float u = s.k1 + (s.k2 - s.k1) * t;
    const Vector3 zero;
    Vector3 a1, a2, a3, b1, b2, c;
    Vector3 da1, da2, da3, db1, db2, dc;
    Blend(s.k0, s.k1, u, s.p0, zero, s.p1, zero, a1, da1);
    Blend(s.k1, s.k2, u, s.p1, zero, s.p2, zero, a2, da2);
    Blend(s.k2, s.k3, u, s.p2, zero, s.p3, zero, a3, da3);
    Blend(s.k0, s.k2, u, a1, da1, a2, da2, b1, db1);
    Blend(s.k1, s.k3, u, a2, da2, a3, da3, b2, db2);
    Blend(s.k1, s.k2, u, b1, db1, b2, db2, c, dc);
    return dc * (s.k2 - s.k1);
}

float SplineCurve::ArcLength(const Segment& segment, float from, float to) const {
    const float half = (to - from) * 0.5f;
    const float middle = (to + from) * 0.5f;
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        sum += GaussWeights[i] * Derivative(segment, middle + half * GaussNodes[i]).Magnitude();
    }
    return sum * half;
}

float SplineCurve::NormalizeDistance(float distance) const {
    const float length = Length();
    if (!(length > 0.0f) || !std::isfinite(distance)) {
        return 0.0f;
    }
    return _closed ? Mathf::Repeat(distance, length) : Mathf::Clamp(distance, 0.0f, length);
}

SplineSample SplineCurve::SampleAt(const Segment& segment, float t) const {
    SplineSample sample;
    sample.position = Position(segment, t);
    Vector3 direction = Derivative(segment, t);
    if (direction.SqrMagnitude() < 1e-12f) {
        // A cusp or coincident points: look a little ahead and behind instead.
        direction =
            Position(segment, std::min(t + 1e-3f, 1.0f)) - Position(segment, std::max(t - 1e-3f, 0.0f));
    }
    if (direction.SqrMagnitude() < 1e-12f) {
        direction = segment.p2 - segment.p1;
    }
    sample.tangent = direction.SqrMagnitude() < 1e-12f ? Vector3::Forward() : direction.Normalized();
    return sample;
}

SplineSample SplineCurve::EvaluateSegment(int segment, float t) const {
    if (_segmentCount == 0) {
        return SplineSample{_points.empty() ? Vector3{} : _points.front(), Vector3::Forward()};
    }
    const int index = Mathf::Clamp(segment, 0, _segmentCount - 1);
    return SampleAt(_segments[static_cast<size_t>(index)], Mathf::Clamp01(t));
}

SplineSample SplineCurve::Evaluate(float distance) const {
    if (_segmentCount == 0) {
        return SplineSample{_points.empty() ? Vector3{} : _points.front(), Vector3::Forward()};
    }
    const float d = NormalizeDistance(distance);
    const auto upper = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
    const int last = static_cast<int>(_cumulative.size()) - 2;
    const int step = Mathf::Clamp(static_cast<int>(upper - _cumulative.begin()) - 1, 0, last);
    const Segment& segment = _segments[static_cast<size_t>(step / Subdivisions)];
    const float t0 = static_cast<float>(step % Subdivisions) / Subdivisions;
    const float t1 = t0 + 1.0f / Subdivisions;
    const float stepLength =
        _cumulative[static_cast<size_t>(step + 1)] - _cumulative[static_cast<size_t>(step)];
    const float target = d - _cumulative[static_cast<size_t>(step)];
    float t = t0;
    if (stepLength > 0.0f) {
        t = t0 + (t1 - t0) * Mathf::Clamp01(target / stepLength);
        // Newton steps on the arc length within the step make the speed along the curve uniform.
        for (int i = 0; i < 3; ++i) {
            const float speed = Derivative(segment, t).Magnitude();
            if (speed < 1e-8f) {
                break;
            }
            t = Mathf::Clamp(t - (ArcLength(segment, t0, t) - target) / speed, t0, t1);
        }
    }
    return SampleAt(segment, t);
}

} // namespace engine
