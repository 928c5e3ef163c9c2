#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

#include <array>

namespace engine {

// A rectangle of the game area in [0, 1] units, y up, as the scene's viewport maps it.
struct ScreenRegion {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 1.0f;
    float y1 = 1.0f;
};

// Where on screen the sun's shadows can fall this frame: a few disjoint rectangles that hold every
// caster's shadow volume as the camera sees it, the caster's bounding sphere swept along the sun's
// direction down to the lowest surface that receives shadows. Large surfaces (the road, the ground)
// look the shadow map up only inside them: on a software rasterizer and on small phone GPUs those
// lookups are most of what shadows cost, and the shadows of a runner's squad and gates cover a
// small part of the screen.
class ShadowRegions {
public:
    static constexpr int MaxRegions = 6;

    // `sunDirection` points from the sun (downwards); `floor` is the height of the lowest receiver.
    void Begin(const Matrix4x4& viewProjection, const Vector3& sunDirection, float floor);
    void AddCaster(const Vector3& center, float radius);

    // True when some shadow may reach anywhere on screen (a volume crossing the camera's plane, a
    // sun too low to bound the shadows): then every receiver looks up everywhere.
    bool Anywhere() const { return _anywhere; }
    int Count() const { return _count; }
    const ScreenRegion& Region(int index) const { return _regions[static_cast<size_t>(index)]; }

private:
    void Insert(ScreenRegion region);
    void RemoveAt(int index);

    Matrix4x4 _viewProjection;
    Vector3 _sunDirection = Vector3::Down();
    float _floor = 0.0f;
    bool _anywhere = false;
    int _count = 0;
    std::array<ScreenRegion, MaxRegions> _regions{};
};

} // namespace engine
