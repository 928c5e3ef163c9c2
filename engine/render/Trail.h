#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// A ribbon left behind a moving object (a projectile's streak). Points are recorded as the
// object moves, live for Lifetime() seconds, and the ribbon narrows and fades from head to tail.
class Trail final : public Renderer {
public:
    Trail() { _points.resize(static_cast<size_t>(_maxPoints)); }

    float Lifetime() const { return _time; }
    void SetLifetime(float seconds) { _time = seconds > 0.0f ? seconds : 0.0f; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end);
    const Color& StartColor() const { return _startColor; }
    const Color& EndColor() const { return _endColor; }
    void SetColors(const Color& start, const Color& end);
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // The most points kept; older ones are dropped first.
    int MaxPoints() const { return _maxPoints; }
    void SetMaxPoints(int points);

    // Forgets the ribbon (a pooled projectile reused elsewhere must not streak across the level).
    void Clear();
    int PointCount() const { return _count; }

    void Awake() override;
    void LateUpdate() override;
    void Collect(FrameBuilder& frame) const override;

    // Authored: time, minVertexDistance, startWidth, endWidth, startColor, endColor, emitting
    // and maxPoints.
    static void Declare(TypeBuilder<Trail>& type);

private:
    struct Point {
        Vector3 position;
        double time = 0.0;
    };
    const Point& At(int index) const; // 0 is the oldest

    float _time = 0.4f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    bool _emitting = true;
    int _maxPoints = 64;
    std::vector<Point> _points; // a ring of _maxPoints
    int _first = 0;
    int _count = 0;
};

} // namespace engine
