/*
 * Tests a virtual camera alone and through a brain: how it follows and aims at targets, how
 * damping and pausing affect the follow, and how noise shakes the view. The follow and aim tests
 * read the virtual camera's own transform and state after a frame. The noise tests read the
 * brain's transform instead, because the shake appears only in what is shown and the virtual
 * camera itself stays put.
 */
#include "CameraTestScene.h"

#include "engine/core/Quaternion.h"

#include <cmath>

namespace {

using camera_test::CameraScene;
using camera_test::ExpectNear;
using camera_test::Near;
using engine::CameraFollowBinding;
using engine::Quaternion;
using engine::Vector3;

class VirtualCameraTest : public CameraScene {};

// With zero damping one frame lands on target plus offset, wherever the camera stood: (0, 0, 10) +
// (0, 5, -10) = (0, 5, 0). A changed offset is taken up just as directly: (3, 0, 20) + (1, 2, -3)
// = (4, 2, 17).
TEST_F(VirtualCameraTest, UndampedFollowKeepsTheOffsetFromTheTarget) {
    engine::Transform& squad = Target("Squad", {0.0f, 0.0f, 10.0f});
    engine::VirtualCamera& camera = Virtual("Runner", {50.0f, 50.0f, 50.0f});
    camera.SetFollowDamping(Vector3::Zero());
    camera.SetFollowOffset({0.0f, 5.0f, -10.0f});
    camera.SetFollow(squad);
    Frame();
    ExpectNear(camera.GetTransform().Position(), {0.0f, 5.0f, 0.0f});

    squad.SetPosition({3.0f, 0.0f, 20.0f});
    Frame();
    ExpectNear(camera.GetTransform().Position(), {3.0f, 5.0f, 10.0f});
    ExpectNear(camera.State().position, {3.0f, 5.0f, 10.0f});

    camera.SetFollowOffset({1.0f, 2.0f, -3.0f});
    Frame();
    ExpectNear(camera.GetTransform().Position(), {4.0f, 2.0f, 17.0f});
}

TEST_F(VirtualCameraTest, DampingClosesNearlyAllOfAGapInTheDampingTimeAtAnyFrameRate) {
    for (const float frameSeconds : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
        // Starts each frame rate from an empty runtime; the references of the previous pass are
        // dead after this, so the target and camera are made anew.
        SetUp();
        engine::Transform& squad = Target("Squad", {0.0f, 0.0f, 0.0f});
        engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 0.0f, 0.0f});
        camera.SetFollowOffset({0.0f, 4.0f, -8.0f});
        camera.SetFollowDamping({0.0f, 1.0f, 1.0f});
        camera.SetFollow(squad);
        Frame(frameSeconds);
        EXPECT_TRUE(Near(camera.GetTransform().Position(), {0.0f, 4.0f, -8.0f}))
            << "a new target is taken up at once";

        squad.SetPosition({6.0f, 0.0f, 10.0f});
        // Gives 15, 30 and 60 frames; rounding keeps a float quotient just below a whole number
        // from losing a frame.
        const int halfSecond = static_cast<int>(std::lround(0.5f / frameSeconds));
        Frames(halfSecond, frameSeconds);
        // x is undamped; z has closed 90 % of its gap after half the damping time.
        ExpectNear(camera.GetTransform().Position(), {6.0f, 4.0f, 1.0f}, 1e-3f);
        Frames(halfSecond, frameSeconds);
        // The z gap runs from -8 to 2, so it is 10 wide. A tenth is left after half the damping
        // time (z = 1) and a tenth of that after the full time (z = 1.9), whatever the frame
        // length.
        ExpectNear(camera.GetTransform().Position(), {6.0f, 4.0f, 1.9f}, 1e-3f);
    }
}

// The camera keeps its default damping here. While the scale is 0 the target's move must not show
// at all; once time runs again the camera sets off from where it was held.
TEST_F(VirtualCameraTest, PausedTimeHoldsADampedCamera) {
    engine::Transform& squad = Target("Squad", {0.0f, 0.0f, 0.0f});
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 0.0f, 0.0f});
    camera.SetFollowOffset({0.0f, 0.0f, -5.0f});
    camera.SetFollow(squad);
    Frame();
    squad.SetPosition({0.0f, 0.0f, 10.0f});
    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 0.0f, -5.0f});
    engine::Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_GT(camera.GetTransform().Position().z, -5.0f);
}

TEST_F(VirtualCameraTest, NewTargetAndSnapSkipTheDamping) {
    engine::Transform& first = Target("First", {0.0f, 0.0f, 0.0f});
    engine::Transform& second = Target("Second", {100.0f, 0.0f, 0.0f});
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 0.0f, 0.0f});
    camera.SetFollowOffset({0.0f, 0.0f, -5.0f});
    camera.SetFollowDamping({2.0f, 2.0f, 2.0f});
    camera.SetFollow(first);
    Frame();
    // With a damping time of 2 s, one frame of 0.1 s would leave most of the 100 unit gap open;
    // arriving at once shows that the change of target bypassed the damping.
    camera.SetFollow(second);
    Frame();
    ExpectNear(camera.GetTransform().Position(), {100.0f, 0.0f, -5.0f});

    second.SetPosition({0.0f, 50.0f, 0.0f});
    // No frame is stepped after this, so the snap itself has to update both the transform and the
    // state.
    camera.SnapToTargets();
    ExpectNear(camera.GetTransform().Position(), {0.0f, 50.0f, -5.0f});
    ExpectNear(camera.State().position, {0.0f, 50.0f, -5.0f});
}

// The target is turned about all three axes, so the bindings give different results. World space
// ignores the turn, the full lock applies all of it, and the world-up lock keeps just the 90
// degree heading, which carries (0, 5, -10) to (-10, 5, 0) with the height unchanged.
TEST_F(VirtualCameraTest, BindingDecidesHowTheOffsetTurnsWithTheTarget) {
    const Vector3 offset{0.0f, 5.0f, -10.0f};
    const Quaternion turned = Quaternion::Euler(20.0f, 90.0f, 30.0f);
    struct Case {
        CameraFollowBinding binding;
        Vector3 expected;
    };
    const Case cases[] = {
        {CameraFollowBinding::WorldSpace, offset},
        {CameraFollowBinding::LockToTargetWithWorldUp, {-10.0f, 5.0f, 0.0f}}, // heading only
        {CameraFollowBinding::LockToTarget, turned * offset},
    };
    for (const Case& c : cases) {
        SetUp();
        engine::Transform& squad = Target("Squad", {1.0f, 2.0f, 3.0f});
        squad.SetRotation(turned);
        engine::VirtualCamera& camera = Virtual("Runner", Vector3::Zero());
        camera.SetFollowBinding(c.binding);
        camera.SetFollowOffset(offset);
        camera.SetFollow(squad);
        Frame();
        ExpectNear(camera.GetTransform().Position(), Vector3{1.0f, 2.0f, 3.0f} + c.expected);
    }
}

TEST_F(VirtualCameraTest, AimTurnsTheCameraTowardTheLookAtPoint) {
    engine::Transform& squad = Target("Squad", {0.0f, 0.0f, 0.0f});
    squad.SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 5.0f, -10.0f});
    camera.SetLookAt(squad);
    camera.SetLookAtOffset({0.0f, 1.0f, 2.0f}); // in the squad's axes: 2 m toward world +x
    Frame();
    const Vector3 aim{2.0f, 1.0f, 0.0f};
    ExpectNear(camera.GetTransform().Forward(), (aim - Vector3{0.0f, 5.0f, -10.0f}).Normalized());
    // The camera looks down by about 21 degrees here, which tilts its up vector about 0.37 away
    // from world up; the loose tolerance allows for that tilt.
    ExpectNear(camera.GetTransform().Up(), Vector3::Up(), 0.5f); // no roll: up stays upward
    EXPECT_TRUE(camera.State().hasLookAt);
    ExpectNear(camera.State().lookAt, aim);
}

// Values outside 1 to 179 degrees are moved to the nearer end, and those between pass through
// unchanged.
TEST_F(VirtualCameraTest, FieldOfViewStaysWithinAUsableRange) {
    engine::VirtualCamera& camera = Virtual("Runner", Vector3::Zero());
    camera.SetFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
    camera.SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
    camera.SetFieldOfView(35.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 35.0f);
}

class VirtualCameraNoiseTest : public CameraScene {
protected:
    // Largest frame-to-frame change and largest offset of the shown position over `frames`.
    struct Motion {
        float largestStep = 0.0f;
        float largestOffset = 0.0f;
        float largestTurnDegrees = 0.0f;
    };
    // Steps `frames` + 1 frames. The first only sets the starting point, so a jump on entry does
    // not count as a step. Offsets are measured from `settled`, and turns from +z, the way the
    // scene's virtual cameras face when created.
    static Motion Watch(const engine::CameraBrain& brain, const Vector3& settled, int frames) {
        Motion motion;
        Frame(1.0f / 60.0f);
        Vector3 last = Shown(brain);
        for (int i = 0; i < frames; ++i) {
            Frame(1.0f / 60.0f);
            const Vector3 now = Shown(brain);
            motion.largestStep = std::fmax(motion.largestStep, (now - last).Magnitude());
            motion.largestOffset = std::fmax(motion.largestOffset, (now - settled).Magnitude());
            motion.largestTurnDegrees = std::fmax(motion.largestTurnDegrees,
                                                  Vector3::Angle(brain.GetTransform().Forward(), {0, 0, 1}));
            last = now;
        }
        return motion;
    }
};

// The frequency gain is high on purpose: amplitude alone must silence the noise. The comparisons
// are exact, so even a tiny leftover shake fails.
TEST_F(VirtualCameraNoiseTest, ZeroAmplitudeGainLeavesTheViewStill) {
    engine::CameraBrain& brain = Brain();
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 2.0f, 0.0f});
    camera.SetNoiseAmplitudeGain(0.0f);
    camera.SetNoiseFrequencyGain(5.0f);
    const Motion motion = Watch(brain, {0.0f, 2.0f, 0.0f}, 120);
    EXPECT_EQ(motion.largestOffset, 0.0f);
    EXPECT_EQ(motion.largestTurnDegrees, 0.0f);
}

TEST_F(VirtualCameraNoiseTest, GainShakesTheShownViewSmoothlyWithinTheProfile) {
    engine::CameraBrain& brain = Brain();
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 2.0f, 0.0f});
    camera.SetNoiseAmplitudeGain(2.0f);
    camera.SetNoiseFrequencyGain(1.0f);
    const Motion motion = Watch(brain, {0.0f, 2.0f, 0.0f}, 180);
    const engine::NoiseProfile& profile = camera.Noise();
    float reach = 0.0f;
    for (const auto& channel : profile.position) {
        reach += channel.amplitude * channel.amplitude;
    }
    // Each axis moves at most its amplitude, so the offset is no longer than the root of their
    // summed squares, times the gain of 2. Amplitudes of 3, 4 and 0 would give a reach of 10.
    reach = std::sqrt(reach) * 2.0f;
    EXPECT_GT(motion.largestOffset, 0.1f * reach) << "it shakes";
    EXPECT_LE(motion.largestOffset, reach + 1e-4f);
    EXPECT_LT(motion.largestStep, 0.1f * reach) << "it wanders rather than jumps";
    EXPECT_GT(motion.largestTurnDegrees, 0.0f);
    EXPECT_TRUE(Near(camera.GetTransform().Position(), {0.0f, 2.0f, 0.0f})) << "the camera itself stays put";
}

TEST_F(VirtualCameraNoiseTest, ShakeStopsWhenTimeStandsStill) {
    engine::CameraBrain& brain = Brain();
    engine::VirtualCamera& camera = Virtual("Runner", {0.0f, 2.0f, 0.0f});
    camera.SetNoiseAmplitudeGain(3.0f);
    Frames(20, 1.0f / 60.0f);
    const Vector3 held = Shown(brain);
    // Makes sure a shake is under way; without one the checks for stillness below would prove
    // nothing.
    ASSERT_NE(held, (Vector3{0.0f, 2.0f, 0.0f}));

    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Watch(brain, held, 30).largestStep, 0.0f) << "a paused game holds the shake";
    engine::Time::SetTimeScale(1.0f);

    // Time runs again here, so only the zero frequency gain can keep the noise from advancing. The
    // shake is held at its current offset, not brought back to the centre.
    camera.SetNoiseFrequencyGain(0.0f);
    const Vector3 frozen = Shown(brain);
    EXPECT_EQ(Watch(brain, frozen, 30).largestStep, 0.0f) << "frequency gain 0 holds it too";

    camera.SetNoiseFrequencyGain(1.0f);
    EXPECT_GT(Watch(brain, frozen, 30).largestStep, 0.0f);
}

} // namespace
