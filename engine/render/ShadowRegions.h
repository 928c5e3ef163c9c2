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
// caster's shadow volume as the camera sees it, the caster's box swept along the sun's direction
// down to the surfaces that receive shadows. Large surfaces (the road, the ground)
// look the shadow map up only inside them: on a software rasterizer and on small phone GPUs those
// lookups are most of what shadows cost, and the shadows of a runner's squad and gates cover a
// small part of the screen.
class ShadowRegions {
public:
    static constexpr int MaxRegions = 6;
    static constexpr int MaxReceivers = 32;

    // `sunDirection` points from the sun (downwards); `floor` is the height of the lowest receiver.
    void Begin(const Matrix4x4& viewProjection, const Vector3& sunDirection, float floor);
    // A large surface drawn with the lookup only inside the regions, within a box of half-size
    // `extents` along the world's axes. Given them before the casters, a caster's shadow is looked
    // for only between the heights of those under it, and a caster over none of them needs no
    // region: a deep slab of scenery far to the side does not stretch the squad's shadows to its
    // depth. Without them (or with more than MaxReceivers) every shadow is followed from its caster
    // down to `floor`.
    void AddReceiver(const Vector3& center, const Vector3& extents);
    // A caster within a box of half-size `extents` along the world's axes around `center`.
    void AddCaster(const Vector3& center, const Vector3& extents);

    // True when some shadow may reach anywhere on screen (a volume crossing the camera's plane, a
    // sun too low to bound the shadows): then every receiver looks up everywhere.
    bool Anywhere() const { return _anywhere; }
    int Count() const { return _count; }
    const ScreenRegion& Region(int index) const { return _regions[static_cast<size_t>(index)]; }

private:
    struct Box {
        Vector3 low;
        Vector3 high;
    };

    // The part of the caster's shadow volume between the heights `floor` and `top`: its box swept
    // along the sun, cut to those heights.
    Box Swept(const Vector3& center, const Vector3& extents, float floor, float top) const;
    // The lowest bottom and highest top of the receivers whose ground the swept caster crosses;
    // false when it crosses none.
    bool HeightsUnder(const Box& swept, float& floor, float& top) const;
    void Insert(ScreenRegion region);
    void RemoveAt(int index);

    Matrix4x4 _viewProjection;
    Vector3 _sunDirection = Vector3::Down();
    float _floor = 0.0f;
    bool _anywhere = false;
    int _receiverCount = 0;
    // More receivers than fit: each shadow is followed down to `_floor`.
    bool _receiversOverflow = false;
    std::array<Box, MaxReceivers> _receivers{};
    int _count = 0;
    std::array<ScreenRegion, MaxRegions> _regions{};
};

} // namespace engine
