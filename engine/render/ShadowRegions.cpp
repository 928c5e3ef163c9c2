#include "engine/render/ShadowRegions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Clip {
    float x, y, w;
};

Clip ToClip(const Matrix4x4& m, float x, float y, float z) {
    return {m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3),
            m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3),
            m(3, 0) * x + m(3, 1) * y + m(3, 2) * z + m(3, 3)};
}

// In front of the camera's plane by a hair: points behind it have no place on screen.
constexpr float NearW = 1e-4f;

bool Overlap(const ScreenRegion& a, const ScreenRegion& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

ScreenRegion Union(const ScreenRegion& a, const ScreenRegion& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

float Area(const ScreenRegion& r) {
    return (r.x1 - r.x0) * (r.y1 - r.y0);
}

} // namespace

void ShadowRegions::Begin(const Matrix4x4& viewProjection, const Vector3& sunDirection, float floor) {
    _viewProjection = viewProjection;
    _sunDirection = sunDirection;
    _floor = floor;
    _count = 0;
    _receiverCount = 0;
    _receiversOverflow = false;
    // A sun near the horizon throws shadows too long to bound usefully.
    _anywhere = !(sunDirection.y < -0.05f) || !std::isfinite(floor);
}

void ShadowRegions::AddReceiver(const Vector3& center, const Vector3& extents) {
    if (_receiverCount == MaxReceivers) {
        _receiversOverflow = true;
        return;
    }
    _receivers[static_cast<size_t>(_receiverCount++)] = {center - extents, center + extents};
}

ShadowRegions::Box ShadowRegions::Swept(const Vector3& center, const Vector3& extents, float floor,
                                        float top) const {
    // From where the box's bottom is at `top` (never back towards the sun) to where its top is at
    // `floor`; every point of its shadow between those heights lies in that stretch.
    const float toTop = std::max(0.0f, center.y - extents.y - top);
    const float toFloor = std::max(0.0f, center.y + extents.y - floor);
    const Vector3 start = center + _sunDirection * (toTop / -_sunDirection.y);
    const Vector3 end = center + _sunDirection * (toFloor / -_sunDirection.y);
    return {{std::min(start.x, end.x) - extents.x, std::max(std::min(start.y, end.y) - extents.y, floor),
             std::min(start.z, end.z) - extents.z},
            {std::max(start.x, end.x) + extents.x, std::min(std::max(start.y, end.y) + extents.y, top),
             std::max(start.z, end.z) + extents.z}};
}

bool ShadowRegions::HeightsUnder(const Box& swept, float& floor, float& top) const {
    floor = INFINITY;
    top = -INFINITY;
    for (int i = 0; i < _receiverCount; ++i) {
        const Box& r = _receivers[static_cast<size_t>(i)];
        if (r.low.x <= swept.high.x && swept.low.x <= r.high.x && r.low.z <= swept.high.z &&
            swept.low.z <= r.high.z && r.low.y <= swept.high.y) {
            floor = std::min(floor, r.low.y);
            top = std::max(top, r.high.y);
        }
    }
    return floor <= top;
}

void ShadowRegions::AddCaster(const Vector3& center, const Vector3& extents) {
    if (_anywhere) {
        return;
    }
    // The box swept along the sun's direction until its top is below the floor. A box, not the
    // caster's bounding sphere: the flat, wide blocks and gates of a level have spheres several
    // times their height, and the regions they made covered most of the screen.
    Box swept = Swept(center, extents, _floor, INFINITY);
    if (_receiverCount > 0 && !_receiversOverflow) {
        // Followed down to the floor, the shadow crosses the ground of every receiver it can fall
        // on. It falls between the lowest bottom and the highest top of those: a prize flying at
        // the camera's height needs the patch of road its shadow covers, not the screen down to it.
        float floor = 0.0f;
        float top = 0.0f;
        if (!HeightsUnder(swept, floor, top)) {
            return;
        }
        swept = Swept(center, extents, floor, top);
    }
    if (swept.low.y > swept.high.y) {
        return; // below every receiver
    }
    const Vector3& low = swept.low;
    const Vector3& high = swept.high;
    // The box's corners on screen, and where its edges cross the camera's plane, bound what of it
    // is in front of the camera.
    std::array<Clip, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<size_t>(i)] =
            ToClip(_viewProjection, (i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y,
                   (i & 4) != 0 ? high.z : low.z);
    }
    float minX = INFINITY;
    float minY = INFINITY;
    float maxX = -INFINITY;
    float maxY = -INFINITY;
    const auto include = [&](float x, float y, float w) {
        minX = std::min(minX, x / w);
        maxX = std::max(maxX, x / w);
        minY = std::min(minY, y / w);
        maxY = std::max(maxY, y / w);
    };
    for (int i = 0; i < 8; ++i) {
        const Clip& a = corners[static_cast<size_t>(i)];
        if (a.w > NearW) {
            include(a.x, a.y, a.w);
        }
        for (const int bit : {1, 2, 4}) {
            if ((i & bit) != 0) {
                continue;
            }
            const Clip& b = corners[static_cast<size_t>(i | bit)];
            if ((a.w > NearW) != (b.w > NearW)) {
                const float t = (NearW - a.w) / (b.w - a.w);
                include(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, NearW);
            }
        }
    }
    if (!(minX <= maxX) || !(minY <= maxY) || maxX < -1.0f || minX > 1.0f || maxY < -1.0f || minY > 1.0f) {
        return; // behind the camera or beside the screen
    }
    Insert({std::max(minX, -1.0f) * 0.5f + 0.5f, std::max(minY, -1.0f) * 0.5f + 0.5f,
            std::min(maxX, 1.0f) * 0.5f + 0.5f, std::min(maxY, 1.0f) * 0.5f + 0.5f});
}

void ShadowRegions::Insert(ScreenRegion region) {
    // Regions stay disjoint, so no pixel looks the map up twice: one that touches others takes
    // them in, and what it grows into may touch more.
    for (int i = 0; i < _count;) {
        if (Overlap(region, _regions[static_cast<size_t>(i)])) {
            region = Union(region, _regions[static_cast<size_t>(i)]);
            RemoveAt(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (_count < MaxRegions) {
        _regions[static_cast<size_t>(_count++)] = region;
        return;
    }
    // Full: join the region whose union with this one covers the least new area.
    int best = 0;
    float bestGrowth = INFINITY;
    for (int i = 0; i < _count; ++i) {
        const ScreenRegion& other = _regions[static_cast<size_t>(i)];
        const float growth = Area(Union(region, other)) - Area(region) - Area(other);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    const ScreenRegion joined = Union(region, _regions[static_cast<size_t>(best)]);
    RemoveAt(best);
    Insert(joined);
}

void ShadowRegions::RemoveAt(int index) {
    _regions[static_cast<size_t>(index)] = _regions[static_cast<size_t>(_count - 1)];
    --_count;
}

} // namespace engine
