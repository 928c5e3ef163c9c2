/*
 * Records where a moving object has been in a fixed-size ring and turns that history into a ribbon
 * of triangles facing the camera. LateUpdate drops points older than _time and appends the current
 * position; Collect reads the same ring from oldest to newest and writes the vertices. _first and
 * _count mark the live part of the ring, so slots are found modulo _maxPoints, and resizing the
 * ring empties it.
 */
#include "engine/render/Trail.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Trail::Declare(TypeBuilder<Trail>& type) {
    type.Field("time", &Trail::_time)
        .Field("minVertexDistance", &Trail::_minVertexDistance)
        .Field("startWidth", &Trail::_startWidth)
        .Field("endWidth", &Trail::_endWidth)
        .Field("startColor", &Trail::_startColor)
        .Field("endColor", &Trail::_endColor)
        .Field("emitting", &Trail::_emitting)
        .Field("maxPoints", &Trail::_maxPoints)
        .Operation("Clear", &Trail::Clear);
}

void Trail::Awake() {
    // Authored values arrive after construction: the ring follows the authored size.
    SetMaxPoints(_maxPoints);
    // Passing the authored value through the setter turns a negative time into 0.
    SetLifetime(_time);
}

void Trail::SetWidths(float start, float end) {
    _startWidth = start;
    _endWidth = end;
}

void Trail::SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
}

void Trail::SetMaxPoints(int points) {
    // The lower bound also keeps the modulo in At away from zero.
    _maxPoints = std::max(2, points);
    _points.assign(static_cast<size_t>(_maxPoints), {});
    // _first could lie past the end of a smaller ring, so the old range goes together with the old
    // points.
    Clear();
}

void Trail::Clear() {
    _first = 0;
    _count = 0;
}

const Trail::Point& Trail::At(int index) const {
    return _points[static_cast<size_t>((_first + index) % _maxPoints)];
}

void Trail::LateUpdate() {
    const double now = engine::Time::TimeSinceStart();
    // Points are stored in time order, so the loop can stop at the first one still young enough.
    // It runs before the _emitting check, so a trail that stopped emitting still dies away.
    while (_count > 0 && now - At(0).time > static_cast<double>(_time)) {
        _first = (_first + 1) % _maxPoints;
        --_count;
    }
    if (!_emitting) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    if (_count > 0 && Vector3::Distance(At(_count - 1).position, position) < _minVertexDistance) {
        return;
    }
    // A full ring gives up its oldest point: with 64 slots, _first 0 and _count 64, _first becomes
    // 1 and _count 63, and the write lands in slot (1 + 63) % 64 = 0, the one just freed.
    if (_count == _maxPoints) {
        _first = (_first + 1) % _maxPoints;
        --_count;
    }
    _points[static_cast<size_t>((_first + _count) % _maxPoints)] = {position, now};
    ++_count;
}

void Trail::Collect(FrameBuilder& frame) const {
    // The recorded points plus the object's current position as the head.
    const int total = _count + (_emitting ? 1 : 0);
    // One point spans no ribbon, and a zero _time would be a divisor in ageAt.
    if (total < 2 || _time <= 0.0f) {
        return;
    }
    const Material& material = DrawnMaterial();
    const Vector3 head = GetTransform().Position();
    // Two triangles fill each gap between neighbours: 3 recorded points plus the head make 3 gaps
    // and 18 vertices.
    DynamicVertex* out = frame.AddWorldTriangles((total - 1) * 6, DynamicKind::Sprite,
                                                 material.MainTexture().get(), material.Blend(), head);
    if (out == nullptr) {
        return;
    }
    const double now = engine::Time::TimeSinceStart();
    const Color tint = material.GetColor();
    auto pointAt = [&](int index) {
        return index < _count ? At(index).position : head;
    };
    auto ageAt = [&](int index) {
        return index < _count ? Mathf::Clamp01(static_cast<float>(now - At(index).time) / _time) : 0.0f;
    };
    auto edge = [&](int index, Vector3& left, Vector3& right, uint32_t& color) {
        const Vector3 point = pointAt(index);
        const Vector3 before = pointAt(std::max(0, index - 1));
        const Vector3 after = pointAt(std::min(total - 1, index + 1));
        // Perpendicular to both the path and the line to the camera. At either end the point
        // stands in for its missing neighbour.
        Vector3 side = Vector3::Cross(after - before, frame.CameraPosition() - point).Normalized();
        const float age = ageAt(index);
        // With _time 0.4 and widths 0.2 to 0, a point 0.1 s old has age 0.25, width 0.15 and half
        // width 0.075.
        const float half = Mathf::Lerp(_startWidth, _endWidth, age) * 0.5f;
        side *= half;
        left = point - side;
        right = point + side;
        color = PackColor(Color::Lerp(_startColor, _endColor, age) * tint);
    };
    Vector3 left0, right0;
    uint32_t color0 = 0;
    edge(0, left0, right0, color0);
    for (int i = 1; i < total; ++i) {
        Vector3 left1, right1;
        uint32_t color1 = 0;
        edge(i, left1, right1, color1);
        const float v0 = static_cast<float>(i - 1) / static_cast<float>(total - 1);
        const float v1 = static_cast<float>(i) / static_cast<float>(total - 1);
        const DynamicVertex a{left0, {0.0f, v0}, color0};
        const DynamicVertex b{right0, {1.0f, v0}, color0};
        const DynamicVertex c{right1, {1.0f, v1}, color1};
        const DynamicVertex d{left1, {0.0f, v1}, color1};
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = a;
        out[4] = c;
        out[5] = d;
        out += 6;
        left0 = left1;
        right0 = right1;
        color0 = color1;
    }
}

} // namespace engine
