/*
 * Drives a camera brain frame by frame and checks which virtual camera it shows and how it passes
 * from one to the next. Tests create the brain and its virtual cameras, change priorities, enabled
 * state or positions, run frames, and read the brain's transform. A switch is noticed when a frame
 * runs, and that frame still shows the old view unless the blend time is zero. Blend progress
 * therefore counts from the frame after the switch, which the expected positions rely on.
 */
#include "CameraTestScene.h"

#include "engine/core/Object.h"

namespace {

using camera_test::CameraScene;
using camera_test::ExpectNear;
using camera_test::Near;
using engine::CameraBlendEase;
using engine::Vector3;

class CameraBrainTest : public CameraScene {};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityCameraWithItsFieldOfView) {
    engine::CameraBrain& brain = Brain();
    engine::VirtualCamera& low = Virtual("Low", {0.0f, 0.0f, 0.0f}, 10);
    engine::VirtualCamera& high = Virtual("High", {5.0f, 2.0f, 0.0f}, 20);
    // Turning the camera makes the Forward check below mean something; unrotated, both directions
    // would match even if rotation were never copied.
    high.GetTransform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    high.SetFieldOfView(40.0f);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &high);
    EXPECT_FALSE(brain.IsBlending()) << "the first view cuts in";
    ExpectNear(Shown(brain), {5.0f, 2.0f, 0.0f});
    ExpectNear(brain.GetTransform().Forward(), high.GetTransform().Forward());
    // The field of view has to be written to the Camera component beside the brain, not just kept
    // in the brain.
    EXPECT_FLOAT_EQ(brain.GetGameObject().GetComponent<engine::Camera>()->FieldOfView(), 40.0f);
    (void)low;
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheCameraEnabledOrRaisedLast) {
    // With a blend time of zero each change of camera shows at once, so one frame per step is
    // enough.
    engine::CameraBrain& brain = Brain(0.0f);
    engine::VirtualCamera& first = Virtual("First", {1.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& second = Virtual("Second", {2.0f, 0.0f, 0.0f}, 11);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &second);

    // The priority is already 11. Setting the same value again still counts as raising the camera,
    // so SetPriority must not return early when nothing changes.
    first.SetPriority(11);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &first);

    // Switching off and on makes this the camera enabled last, with its priority untouched.
    second.SetEnabled(false);
    second.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &second);
}

TEST_F(CameraBrainTest, DisabledAndInactiveCamerasAreNotCandidates) {
    engine::CameraBrain& brain = Brain(0.0f);
    engine::VirtualCamera& low = Virtual("Low", {1.0f, 0.0f, 0.0f}, 10);
    engine::VirtualCamera& high = Virtual("High", {2.0f, 0.0f, 0.0f}, 50);
    high.SetEnabled(false);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &low);

    high.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &high);

    // This time the whole game object goes inactive while the component stays enabled; either one
    // rules the camera out.
    high.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &low);
    ExpectNear(Shown(brain), {1.0f, 0.0f, 0.0f});
}

TEST_F(CameraBrainTest, BlendTimeZeroCutsInTheSameFrame) {
    engine::CameraBrain& brain = Brain(0.0f);
    Virtual("Start", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& runner = Virtual("Runner", {10.0f, 0.0f, 0.0f}, 5);
    Frame();
    runner.SetPriority(12);
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &runner);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Shown(brain), {10.0f, 0.0f, 0.0f});
}

TEST_F(CameraBrainTest, BlendMovesThroughTheEaseOverTheDefaultBlendTime) {
    struct Case {
        CameraBlendEase ease;
        float weightAtQuarter;
    };
    // Weights at t = 0.25: linear is t, ease in-out is 3t² - 2t³ = 0.1875 - 0.03125, ease in is
    // t², and ease out is 1 - 0.75².
    const Case cases[] = {{CameraBlendEase::Linear, 0.25f},
                          {CameraBlendEase::EaseInOut, 0.15625f},
                          {CameraBlendEase::EaseIn, 0.0625f},
                          {CameraBlendEase::EaseOut, 0.4375f}};
    for (const Case& c : cases) {
        // SetUp is run again so that each ease starts afresh; cameras left from the previous round
        // would compete with the new ones.
        SetUp();
        engine::CameraBrain& brain = Brain(1.0f, c.ease);
        engine::VirtualCamera& from = Virtual("From", {0.0f, 0.0f, 0.0f}, 11);
        engine::VirtualCamera& to = Virtual("To", {8.0f, 0.0f, 0.0f}, 5);
        from.SetFieldOfView(60.0f);
        to.SetFieldOfView(40.0f);
        Frame();
        to.SetPriority(12);

        Frame(0.25f); // the switch frame still shows the old view
        EXPECT_TRUE(brain.IsBlending());
        EXPECT_EQ(brain.ActiveVirtualCamera(), &to);
        ExpectNear(Shown(brain), {0.0f, 0.0f, 0.0f});

        Frame(0.25f);
        // For ease in-out this is 8 * 0.15625 = 1.25. The field of view follows the same weight,
        // 60 - 20 * 0.15625 = 56.875.
        ExpectNear(Shown(brain), {8.0f * c.weightAtQuarter, 0.0f, 0.0f});
        EXPECT_NEAR(brain.GetGameObject().GetComponent<engine::Camera>()->FieldOfView(),
                    60.0f - 20.0f * c.weightAtQuarter, 1e-3f);
        // Progress is the share of time passed, so it stays 0.25 whatever the ease.
        EXPECT_NEAR(brain.BlendProgress(), 0.25f, 1e-5f);

        // Three more quarters bring the time to the full second, which ends the blend exactly on
        // the target.
        Frames(3, 0.25f);
        EXPECT_FALSE(brain.IsBlending());
        ExpectNear(Shown(brain), {8.0f, 0.0f, 0.0f});
    }
}

TEST_F(CameraBrainTest, SwitchDuringABlendStartsFromTheBlendedView) {
    engine::CameraBrain& brain = Brain(1.0f);
    Virtual("A", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& b = Virtual("B", {10.0f, 0.0f, 0.0f}, 5);
    engine::VirtualCamera& c = Virtual("C", {0.0f, 10.0f, 0.0f}, 5);
    Frame();
    b.SetPriority(12);
    Frame(0.25f); // the switch
    Frames(2, 0.25f);
    // Two quarter seconds after the switch, the view is halfway from A to B.
    ExpectNear(Shown(brain), {5.0f, 0.0f, 0.0f});

    c.SetPriority(13);
    Frame(0.25f);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveVirtualCamera(), &c);
    EXPECT_TRUE(Near(Shown(brain), {5.0f, 0.0f, 0.0f})) << "no jump when the new blend begins";
    Frames(2, 0.25f);
    // The new blend runs from the view at the moment of the switch, (5, 0, 0), to C at (0, 10, 0),
    // and halfway is (2.5, 5, 0). Starting from B instead would give (5, 5, 0).
    ExpectNear(Shown(brain), {2.5f, 5.0f, 0.0f});
    Frames(2, 0.25f);
    ExpectNear(Shown(brain), {0.0f, 10.0f, 0.0f});
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, CutDuringABlendEndsTheBlend) {
    engine::CameraBrain& brain = Brain(2.0f);
    Virtual("Start", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& runner = Virtual("Runner", {10.0f, 0.0f, 0.0f}, 5);
    engine::VirtualCamera& end = Virtual("End", {0.0f, 0.0f, 30.0f}, 5);
    Frame();
    runner.SetPriority(12);
    Frames(3);
    ASSERT_TRUE(brain.IsBlending());

    // The new blend time applies to the next switch, so raising End cuts even though a two-second
    // blend is under way.
    brain.SetDefaultBlendTime(0.0f);
    end.SetPriority(13);
    Frame();
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Shown(brain), {0.0f, 0.0f, 30.0f});
}

TEST_F(CameraBrainTest, BlendFollowsBothCamerasWhileTheyMove) {
    engine::CameraBrain& brain = Brain(1.0f);
    engine::VirtualCamera& from = Virtual("From", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& to = Virtual("To", {10.0f, 0.0f, 0.0f}, 5);
    Frame();
    to.SetPriority(12);
    // The first of these frames is the switch and the second brings the blend to 0.25; the frame
    // after the move makes it 0.5.
    Frames(2, 0.25f);
    from.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    to.GetTransform().SetPosition({10.0f, 4.0f, 0.0f});
    Frame(0.25f);
    // Both ends are read anew each frame. Had the start been frozen at the switch, the height here
    // would be 2 instead of 4.
    ExpectNear(Shown(brain), {5.0f, 4.0f, 0.0f});
}

TEST_F(CameraBrainTest, TargetBothCamerasAimAtStaysInTheMiddleOfTheBlend) {
    engine::CameraBrain& brain = Brain(1.0f);
    engine::Transform& squad = Target("Squad", {0.0f, 0.0f, 20.0f});
    engine::VirtualCamera& side = Virtual("Side", {-15.0f, 3.0f, 20.0f}, 11);
    engine::VirtualCamera& behind = Virtual("Behind", {0.0f, 8.0f, 5.0f}, 5);
    side.SetLookAt(squad);
    behind.SetLookAt(squad);
    Frame();
    behind.SetPriority(12);
    const engine::Camera& real = *brain.GetGameObject().GetComponent<engine::Camera>();
    // The first of the ten frames is the switch, so the checks cover the blend from its start to
    // about 0.9. Blending the two rotations without regard to the target could let it drift off
    // centre on the way.
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);
        const Vector3 onScreen = real.WorldToViewportPoint(squad.Position());
        EXPECT_NEAR(onScreen.x, 0.5f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(onScreen.y, 0.5f, 1e-3f) << "frame " << i;
        EXPECT_GT(onScreen.z, 0.0f);
    }
}

TEST_F(CameraBrainTest, PausedTimeHoldsABlend) {
    engine::CameraBrain& brain = Brain(1.0f);
    Virtual("From", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& to = Virtual("To", {10.0f, 0.0f, 0.0f}, 5);
    Frame();
    to.SetPriority(12);
    // One switch frame and two steps of 0.1 put the blend at 0.2, leaving the 0.8 that the last
    // eight frames supply.
    Frames(3, 0.1f);
    const Vector3 held = Shown(brain);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.1f);
    ExpectNear(Shown(brain), held);
    EXPECT_TRUE(brain.IsBlending());
    engine::Time::SetTimeScale(1.0f);
    Frames(8, 0.1f);
    ExpectNear(Shown(brain), {10.0f, 0.0f, 0.0f});
}

TEST_F(CameraBrainTest, DestroyedCamerasHandOverWithoutAJump) {
    engine::CameraBrain& brain = Brain(1.0f);
    engine::VirtualCamera& start = Virtual("Start", {0.0f, 0.0f, 0.0f}, 11);
    engine::VirtualCamera& runner = Virtual("Runner", {10.0f, 0.0f, 0.0f}, 12);
    Frame();
    ExpectNear(Shown(brain), {10.0f, 0.0f, 0.0f});

    engine::Object::Destroy(&runner.GetGameObject());
    Frame(); // destroyed at the end of this frame
    // Runner is gone by now, so this frame is the switch to Start. The blend has to begin from a
    // remembered view, since its old camera no longer exists.
    Frame(0.25f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &start);
    EXPECT_TRUE(Near(Shown(brain), {10.0f, 0.0f, 0.0f})) << "blends from the last view shown";
    Frames(2, 0.25f);
    ExpectNear(Shown(brain), {5.0f, 0.0f, 0.0f});

    engine::Object::Destroy(&start.GetGameObject());
    Frame(); // the blend goes on until the end of this frame
    // Start is still alive during this frame, so the weight moves on from 0.5 to 0.6 and x falls
    // from 5 to 4.
    ExpectNear(Shown(brain), {4.0f, 0.0f, 0.0f});
    // Now no virtual camera is left. The unfinished blend is dropped and the transform keeps its
    // last value.
    Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(Shown(brain), {4.0f, 0.0f, 0.0f})) << "with nothing to show the camera stays put";
}

TEST_F(CameraBrainTest, BrainWithoutARealCameraStillMovesItsTransform) {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The rig has no Camera component, so the brain must cope without one when it passes on the
    // field of view.
    auto* brain = rig->AddComponent<engine::CameraBrain>();
    Virtual("Only", {3.0f, 4.0f, 5.0f}, 11);
    Frame();
    ExpectNear(brain->GetTransform().Position(), {3.0f, 4.0f, 5.0f});
}

} // namespace
