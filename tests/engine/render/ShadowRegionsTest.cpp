#include "engine/render/ShadowRegions.h"

#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Matrix4x4;
using engine::ScreenRegion;
using engine::ShadowRegions;
using engine::Vector3;

// A runner's camera: at (0, 5, -10), looking along +z and 30 degrees down, a 60 degree view.
Matrix4x4 ViewProjection() {
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS({0.0f, 5.0f, -10.0f}, engine::Quaternion::Euler(30.0f, 0.0f, 0.0f), Vector3::One());
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
    return Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 200.0f) * view;
}

// Where a world point lands in the game area's [0, 1] units.
Vector3 OnScreen(const Vector3& world) {
    const Vector3 ndc = ViewProjection().MultiplyPoint(world);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, 0.0f};
}

bool Holds(const ShadowRegions& regions, const Vector3& world) {
    const Vector3 p = OnScreen(world);
    for (int i = 0; i < regions.Count(); ++i) {
        const ScreenRegion& r = regions.Region(i);
        if (p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1) {
            return true;
        }
    }
    return false;
}

bool Disjoint(const ShadowRegions& regions) {
    for (int i = 0; i < regions.Count(); ++i) {
        for (int j = i + 1; j < regions.Count(); ++j) {
            const ScreenRegion& a = regions.Region(i);
            const ScreenRegion& b = regions.Region(j);
            if (a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
                return false;
            }
        }
    }
    return true;
}

// Half the size of a caster's box, the same along each axis.
Vector3 Cube(float halfSize) {
    return {halfSize, halfSize, halfSize};
}

const Vector3 SunDown = Vector3{0.5f, -1.0f, 0.25f}.Normalized();

// Where the sun's ray through `point` meets the ground (y = 0).
Vector3 ShadowOnGround(const Vector3& point) {
    return point + SunDown * (point.y / -SunDown.y);
}

TEST(ShadowRegionsTest, EachCasterAndTheGroundItsShadowFallsOnAreInsideDisjointRegions) {
    // A squad near the camera, a tall post to one side, one flying crate high up, a gate far ahead:
    // more casters than regions, so the nearest ones must merge.
    std::vector<Vector3> casters;
    for (int i = 0; i < 12; ++i) {
        casters.push_back(
            {-1.5f + 0.3f * static_cast<float>(i % 6), 0.8f, 4.0f + 0.4f * static_cast<float>(i / 6)});
    }
    casters.push_back({-6.0f, 3.0f, 12.0f});
    casters.push_back({3.0f, 6.0f, 20.0f});
    for (int i = 0; i < 8; ++i) {
        casters.push_back({-3.5f + static_cast<float>(i), 1.0f, 40.0f + 9.0f * static_cast<float>(i % 3)});
    }
    ShadowRegions regions;
    regions.Begin(ViewProjection(), SunDown, 0.0f);
    for (const Vector3& c : casters) {
        regions.AddCaster(c, Cube(0.3f));
    }
    ASSERT_FALSE(regions.Anywhere());
    EXPECT_GE(regions.Count(), 2);
    EXPECT_LE(regions.Count(), ShadowRegions::MaxRegions);
    EXPECT_TRUE(Disjoint(regions));
    int seen = 0;
    for (const Vector3& c : casters) {
        for (const Vector3& point : {c, ShadowOnGround(c)}) {
            const Vector3 p = OnScreen(point);
            if (p.x < 0.0f || p.x > 1.0f || p.y < 0.0f || p.y > 1.0f) {
                continue; // beyond the view, nothing to hold
            }
            ++seen;
            EXPECT_TRUE(Holds(regions, point)) << point.x << " " << point.y << " " << point.z;
        }
    }
    EXPECT_GT(seen, 30);
    EXPECT_FALSE(Holds(regions, {0.0f, 0.0f, -5.0f})) << "the road just before the camera has no shadow";
}

TEST(ShadowRegionsTest, CastersBehindTheCameraAddNothingAndOnesReachingPastItAreClippedToTheScreen) {
    ShadowRegions regions;
    regions.Begin(ViewProjection(), SunDown, 0.0f);
    regions.AddCaster({0.0f, 1.0f, -30.0f}, Cube(0.5f));   // behind, its shadow further behind
    regions.AddCaster({-100.0f, 1.0f, 20.0f}, Cube(0.5f)); // far beside the view
    EXPECT_EQ(regions.Count(), 0);

    // High up behind the camera with the sun shining forward: the shadow falls into the view.
    const Vector3 forwardSun = Vector3{0.0f, -1.0f, 1.0f}.Normalized();
    regions.Begin(ViewProjection(), forwardSun, 0.0f);
    const Vector3 caster{0.0f, 6.0f, -11.0f};
    regions.AddCaster(caster, Cube(0.5f));
    ASSERT_EQ(regions.Count(), 1);
    const ScreenRegion& r = regions.Region(0);
    EXPECT_TRUE(r.x0 >= 0.0f && r.y0 >= 0.0f && r.x1 <= 1.0f && r.y1 <= 1.0f);
    const Vector3 shadow = caster + forwardSun * (caster.y / -forwardSun.y);
    const Vector3 p = OnScreen(shadow);
    ASSERT_TRUE(p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f) << "the shadow is in view";
    EXPECT_TRUE(Holds(regions, shadow));
}

TEST(ShadowRegionsTest, AShadowIsFollowedDownOnlyToTheReceiversUnderIt) {
    // The road, and a deep slab of scenery far to the side whose bottom sets the frame's floor.
    const Vector3 roadCenter{0.0f, -0.25f, 50.0f};
    const Vector3 roadExtents{4.0f, 0.25f, 60.0f};
    const Vector3 soldier{0.0f, 0.9f, 5.0f};
    const Vector3 soldierExtents{0.3f, 0.9f, 0.3f};
    const Vector3 deepBelow = soldier + SunDown * ((soldier.y + 11.0f) / -SunDown.y);
    const Vector3 p = OnScreen(deepBelow);
    ASSERT_TRUE(p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f) << "the ray under the road is in view";

    ShadowRegions regions;
    regions.Begin(ViewProjection(), SunDown, -11.0f);
    regions.AddReceiver(roadCenter, roadExtents);
    regions.AddReceiver({-60.0f, -4.0f, 140.0f}, {20.0f, 7.0f, 30.0f});
    regions.AddCaster(soldier, soldierExtents);
    ASSERT_EQ(regions.Count(), 1);
    EXPECT_TRUE(Holds(regions, ShadowOnGround(soldier)));
    EXPECT_FALSE(Holds(regions, deepBelow)) << "the shadow ends on the road, not at the slab's depth";

    // A prize flying high over the road: only the patch of road its shadow falls on, not the
    // screen between it and its shadow.
    regions.Begin(ViewProjection(), SunDown, -11.0f);
    regions.AddReceiver(roadCenter, roadExtents);
    const Vector3 prize{0.0f, 8.0f, 14.0f};
    regions.AddCaster(prize, Cube(0.4f));
    ASSERT_EQ(regions.Count(), 1);
    EXPECT_TRUE(Holds(regions, ShadowOnGround(prize)));
    EXPECT_FALSE(Holds(regions, prize + SunDown * (4.0f / -SunDown.y))) << "half way down";
    EXPECT_LT(regions.Region(0).y1 - regions.Region(0).y0, 0.1f);

    regions.Begin(ViewProjection(), SunDown, -11.0f);
    regions.AddReceiver(roadCenter, roadExtents);
    regions.AddCaster(soldier, soldierExtents);
    // Beside the road, in view, its shadow falling away from it.
    const Vector3 besideTheRoad{5.0f, 1.0f, 20.0f};
    regions.AddCaster(besideTheRoad, soldierExtents);
    EXPECT_EQ(regions.Count(), 1) << "a caster over no receiver needs no region";

    // With more receivers than are kept, every shadow goes down to the floor again.
    regions.Begin(ViewProjection(), SunDown, -11.0f);
    for (int i = 0; i <= ShadowRegions::MaxReceivers; ++i) {
        regions.AddReceiver(roadCenter, roadExtents);
    }
    regions.AddCaster(soldier, soldierExtents);
    regions.AddCaster(besideTheRoad, soldierExtents);
    EXPECT_TRUE(Holds(regions, deepBelow));
    EXPECT_TRUE(Holds(regions, besideTheRoad));
}

TEST(ShadowRegionsTest, ASunNearTheHorizonOrNoFloorLetsShadowsFallAnywhere) {
    ShadowRegions regions;
    regions.Begin(ViewProjection(), Vector3{1.0f, -0.01f, 0.0f}.Normalized(), 0.0f);
    EXPECT_TRUE(regions.Anywhere());
    regions.Begin(ViewProjection(), SunDown, INFINITY);
    EXPECT_TRUE(regions.Anywhere());
    regions.Begin(ViewProjection(), SunDown, 0.0f);
    EXPECT_FALSE(regions.Anywhere());
    EXPECT_EQ(regions.Count(), 0) << "a new frame starts empty";
}

} // namespace
