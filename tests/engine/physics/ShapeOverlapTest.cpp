/*
 * Tests the pure shape geometry without a runtime or scene. Small builders fill in WorldShape
 * values, which go straight to ShapeOverlap. One test checks pairs of still shapes at distances
 * just inside and just outside contact, and the other moves a shape along a displacement and asks
 * whether it meets a fixed one on the way.
 */
#include "engine/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

namespace engine {

namespace {
// Takes half extents, so {0.5, 0.5, 0.5} is a unit box.
WorldShape Box(const Vector3& position, const Vector3& half,
               const Quaternion& rotation = Quaternion::Identity()) {
    WorldShape shape;
    shape.kind = ColliderShapeKind::Box;
    shape.position = position;
    shape.halfExtents = half;
    shape.rotation = rotation;
    return shape;
}
WorldShape Sphere(const Vector3& position, float radius) {
    WorldShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    shape.position = position;
    shape.radius = radius;
    return shape;
}
// The half height is that of the inner segment without the round ends, so the capsule reaches
// halfHeight + radius from its centre along its axis.
WorldShape Capsule(const Vector3& position, float radius, float halfHeight, int axis) {
    WorldShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.position = position;
    shape.radius = radius;
    shape.halfHeight = halfHeight;
    shape.axis = axis;
    return shape;
}

struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};
} // namespace

// Each pair once just inside and once 0.01 apart, so that rounded corners or margins would show.
TEST(ShapeOverlapTest, ExactWithinAHundredth) {
    // Turned by 45 degrees about y, a unit box points an edge along x, which reaches 0.7071 from
    // its centre instead of 0.5.
    const Quaternion turned = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    // Offsets off the axes need the diagonal. The sphere at 0.17 per axis is 0.294 from the
    // corner, inside its radius of 0.3, while at 0.18 it is 0.312 away. The capsule's lower
    // segment end is 0.2 off the box edge in x and y, which is 0.283 and so also within 0.3.
    const OverlapCase cases[] = {
        {"box corner into box", Box({0.5f + 0.7071f - 0.01f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, turned),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), true},
        {"box corner beside box", Box({0.5f + 0.7071f + 0.01f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, turned),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), false},
        {"box edge to edge", Box({0.99f, 0.99f, 0.0f}, {0.5f, 0.5f, 0.5f}),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), true},
        {"box edge apart", Box({1.01f, 1.01f, 0.0f}, {0.5f, 0.5f, 0.5f}),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), false},
        {"capsule end on box corner", Capsule({0.5f + 0.2f, 0.5f + 1.0f + 0.2f, 0.5f}, 0.3f, 1.0f, 1),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), true},
        {"capsule beside box", Capsule({0.81f, 0.0f, 0.0f}, 0.3f, 1.0f, 1),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), false},
        {"capsule across capsule", Capsule({0.0f, 0.0f, 0.59f}, 0.3f, 2.0f, 0),
         Capsule(Vector3::Zero(), 0.3f, 2.0f, 1), true},
        {"capsule past capsule", Capsule({0.0f, 0.0f, 0.61f}, 0.3f, 2.0f, 0),
         Capsule(Vector3::Zero(), 0.3f, 2.0f, 1), false},
        {"sphere at box corner", Sphere({0.5f + 0.17f, 0.5f + 0.17f, 0.5f + 0.17f}, 0.3f),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), true},
        {"sphere off box corner", Sphere({0.5f + 0.18f, 0.5f + 0.18f, 0.5f + 0.18f}, 0.3f),
         Box(Vector3::Zero(), {0.5f, 0.5f, 0.5f}), false},
        {"spheres", Sphere({0.99f, 0.0f, 0.0f}, 0.5f), Sphere(Vector3::Zero(), 0.5f), true},
        {"spheres apart", Sphere({1.01f, 0.0f, 0.0f}, 0.5f), Sphere(Vector3::Zero(), 0.5f), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapeOverlap::Overlaps(c.a, c.b), c.overlaps) << c.name;
        // The answer must not depend on the order of the arguments, even for pairs of different
        // kinds.
        EXPECT_EQ(ShapeOverlap::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(ShapeOverlapTest, SweptShapesMeetWhatLiesOnTheirWay) {
    // The gate is 0.04 thick and its near face is at z 4.98.
    const WorldShape gate = Box({0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.02f});
    // The second argument is a displacement. The sphere starts before the gate and ends beyond it,
    // so testing the two end positions alone would find nothing.
    EXPECT_TRUE(ShapeOverlap::SweptOverlaps(Sphere(Vector3::Zero(), 0.1f), {0.0f, 0.0f, 10.0f}, gate));
    // The front of the sphere gets to 4.8 + 0.1 = 4.9, short of the face at 4.98.
    EXPECT_FALSE(ShapeOverlap::SweptOverlaps(Sphere(Vector3::Zero(), 0.1f), {0.0f, 0.0f, 4.8f}, gate));
    // The side of the sphere stays at 2.11 - 0.1 = 2.01, just outside the gate's edge at 2.
    EXPECT_FALSE(ShapeOverlap::SweptOverlaps(Sphere({2.11f, 0.0f, 0.0f}, 0.1f), {0.0f, 0.0f, 10.0f}, gate));
    // Halfway along, the box is at x 0 and z 5, in the middle of the gate, although both ends of
    // the path lie clear of it.
    EXPECT_TRUE(
        ShapeOverlap::SweptOverlaps(Box({-3.0f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f}), {6.0f, 0.0f, 10.0f}, gate));
    EXPECT_TRUE(
        ShapeOverlap::SweptOverlaps(Capsule({0.0f, 0.0f, 0.0f}, 0.1f, 0.5f, 2), {0.0f, 0.0f, 10.0f}, gate));
    // The radii add up to 0.2: passing at a height of 0.15 touches the other sphere, and 0.21 in
    // the next check does not.
    EXPECT_TRUE(ShapeOverlap::SweptOverlaps(Sphere(Vector3::Zero(), 0.1f), {0.0f, 0.0f, 10.0f},
                                            Sphere({0.0f, 0.15f, 6.0f}, 0.1f)));
    EXPECT_FALSE(ShapeOverlap::SweptOverlaps(Sphere(Vector3::Zero(), 0.1f), {0.0f, 0.0f, 10.0f},
                                             Sphere({0.0f, 0.21f, 6.0f}, 0.1f)));
}

} // namespace engine
