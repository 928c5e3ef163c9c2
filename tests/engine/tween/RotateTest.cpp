/*
 * Drives rotation tweens frame by frame and checks the path as well as the resting angle. Without
 * RotateMode::Euler a turn takes the shorter arc, and both ways around reach the same orientation,
 * so the readings in mid-turn are what tells them apart.
 */
#include "TweenFixture.h"

#include "engine/core/Quaternion.h"

using namespace engine;

namespace {

class RotateTest : public TweenFixture {};

// Signed yaw in (-180, 180] from a rotation about y only.
float Yaw(const Transform& transform) {
    // A reading of 359.5 becomes -0.5, so results on either side of zero can be compared by
    // EXPECT_NEAR.
    const float y = transform.LocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

} // namespace

TEST_F(RotateTest, ShortestWayAcrossZeroTurnsMinusOneDegreeNotPlus359) {
    Transform& slot = NewTransform("Slot");
    Tweens::LocalRotate(slot, Vector3{0.0f, 359.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // Half of the turn from 0 to -1; the long way would read 179.5.
    EXPECT_NEAR(Yaw(slot), -0.5f, 1e-3f);
    Advance(0.5f);
    EXPECT_NEAR(slot.LocalEulerAngles().y, 359.0f, 1e-3f);
}

TEST_F(RotateTest, ShortestWayFrom350To10PassesThroughZero) {
    Transform& pivot = NewTransform();
    pivot.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    Tweens::LocalRotate(pivot, Vector3{0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // 350 is -10 as signed yaw, and a quarter of the 20 degree turn adds 5.
    EXPECT_NEAR(Yaw(pivot), -5.0f, 1e-3f);
    Step(0.25f);
    EXPECT_NEAR(Yaw(pivot), 0.0f, 1e-3f);
}

TEST_F(RotateTest, EulerModeTurnsEachAngleTheLongWay) {
    Transform& slot = NewTransform();
    Tweens::LocalRotate(slot, Vector3{0.0f, 359.0f, 0.0f}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(slot.LocalEulerAngles().y, 179.5f, 1e-3f);
}

TEST_F(RotateTest, WorldRotationUnderARotatedParentEndsOnTheWorldAngles) {
    Transform& parent = NewTransform("Parent");
    parent.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    Transform& child = GameObject::Create("Child", &parent)->GetTransform();
    const Quaternion end = Quaternion::Euler(0.0f, 270.0f, 0.0f);
    // The parent already gives 45 degrees, so the child's local yaw has to end at 225.
    Tweens::Rotate(child, Vector3{0.0f, 270.0f, 0.0f}, 0.5f);
    Steps(2, 0.25f);
    EXPECT_NEAR(Quaternion::Angle(child.Rotation(), end), 0.0f, 1e-2f);
}

TEST_F(RotateTest, QuaternionTweenLandsExactlyOnItsEnd) {
    Transform& transform = NewTransform();
    const Quaternion end = Quaternion::Euler(30.0f, 60.0f, 0.0f);
    Tweens::LocalRotate(transform, end, 0.5f).SetEase(Ease::OutBack);
    Steps(2, 0.25f);
    const Quaternion landed = transform.LocalRotation();
    // OutBack runs past the end before it settles, so the last frame must land on the end itself.
    EXPECT_FLOAT_EQ(landed.x, end.x);
    EXPECT_FLOAT_EQ(landed.y, end.y);
    EXPECT_FLOAT_EQ(landed.z, end.z);
    EXPECT_FLOAT_EQ(landed.w, end.w);
}
