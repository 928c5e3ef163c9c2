/*
 * Plays mouse, touch and gamepad input into a DragGesture one simulated frame at a time and checks
 * the movements it reports. Tests hand their events to Frame, which opens the input frame, applies
 * them and steps the runtime, and the fixture's listener appends what it is told to heard. Input,
 * screen and runtime are shared global state, so SetUp puts them into a known condition before the
 * gesture is created. Deltas are expected in reference pixels: screen pixels times 1080 over the
 * screen width.
 */
#include "engine/input/DragGesture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DragGesture;
using engine::Input;
using engine::Vector2;

constexpr float Dt = 1.0f / 60.0f;

// The host's order each frame: fresh input, what happened since the last frame, the engine step.
class DragGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Input::Reset();
        Input::SetTouchSupported(false);
        engine::Screen::Set(540, 960); // half the reference width: pixel deltas count double
        gesture = engine::GameObject::Create("Squad")->AddComponent<DragGesture>();
        // The listener keeps a pointer to the fixture, which outlives it: TearDown resets the
        // runtime while heard still exists.
        gesture->AddDragListener([this](Vector2 delta) { heard.push_back(delta); });
    }
    void TearDown() override {
        Input::Reset();
        engine::Runtime::Reset();
    }
    template <typename Feed>
    void Frame(Feed feed) {
        Input::NewFrame(Dt);
        feed();
        engine::Runtime::Get().Step(Dt);
    }
    void Frame() {
        Frame([] {});
    }

    DragGesture* gesture = nullptr;
    std::vector<Vector2> heard;
};

TEST_F(DragGestureTest, AMouseDragReportsEachFramesMovementWhileTheButtonIsHeld) {
    // The pointer is placed one frame before the press, so the press itself brings no movement.
    Frame([] { Input::FeedMousePosition({100.0f, 100.0f}); });
    Frame([] { Input::FeedMouseButton(0, true); });
    EXPECT_TRUE(gesture->IsDragging());
    EXPECT_TRUE(heard.empty()) << "pressing is not moving";
    Frame([] { Input::FeedMousePosition({110.0f, 95.0f}); });
    Frame([] {});
    Frame([] { Input::FeedMousePosition({104.0f, 95.0f}); });
    Frame([] {
        Input::FeedMousePosition({124.0f, 95.0f});
        Input::FeedMouseButton(0, false);
    });
    // The factor is 1080 / 540 = 2. From (100, 100) to (110, 95) is (10, -5), heard as (20, -10);
    // then -6 becomes -12 and 20 becomes 40. The idle frame adds no entry, and the last move
    // counts although the button is released in the same frame.
    EXPECT_EQ(heard, (std::vector<Vector2>{{20.0f, -10.0f}, {-12.0f, 0.0f}, {40.0f, 0.0f}}));
    EXPECT_FALSE(gesture->IsDragging());
    // The total stays readable after the release: 20 - 12 + 40 = 48.
    EXPECT_EQ(gesture->TotalDrag(), (Vector2{48.0f, -10.0f}));
    Frame([] { Input::FeedMousePosition({300.0f, 95.0f}); });
    EXPECT_EQ(heard.size(), 3u) << "moving without the button is no drag";
}

TEST_F(DragGestureTest, AFingerDragFollowsTheFingerThatStartedIt) {
    Input::SetTouchSupported(true);
    Frame([] { Input::FeedTouchBegan(0, {200.0f, 300.0f}); });
    Frame([] {
        Input::FeedTouchMoved(0, {210.0f, 300.0f});
        Input::FeedTouchBegan(1, {400.0f, 300.0f});
    });
    Frame([] {
        Input::FeedTouchMoved(1, {500.0f, 300.0f}); // the second finger does not steer
        Input::FeedTouchMoved(0, {205.0f, 300.0f});
    });
    // Finger 0 goes 200, 210, 205, which doubles to 20 and -10. The 100 pixels of finger 1 appear
    // nowhere.
    EXPECT_EQ(heard, (std::vector<Vector2>{{20.0f, 0.0f}, {-10.0f, 0.0f}}));
    Frame([] { Input::FeedTouchEnded(0, {206.0f, 300.0f}); });
    EXPECT_EQ(heard.back(), (Vector2{2.0f, 0.0f})) << "the lifting frame's movement still counts";
    // Finger 1 is still down here, yet it does not take over the drag.
    EXPECT_FALSE(gesture->IsDragging());
    // The mouse is ignored while fingers are down: the framework reads touches on touch screens.
    Frame([] {
        Input::FeedMouseButton(0, true);
        Input::FeedMousePosition({0.0f, 0.0f});
    });
    EXPECT_EQ(heard.size(), 3u);
}

// A browser canvas takes another pixel ratio while a drag is held (the frame budget lowered it):
// the host scales the held positions, and the drag goes on from where the pointer now is.
TEST_F(DragGestureTest, ADragHeldWhileTheScreensPixelsChangeSizeDoesNotJump) {
    // Both calls belong together. Scaling turns a held (100, 100) into (75, 75); without it the
    // next move to 78 would read as -22 pixels instead of 3.
    const auto threeQuarters = [] {
        engine::Screen::Set(405, 720);
        Input::ScalePositions({0.75f, 0.75f});
    };
    Frame([] { Input::FeedMousePosition({100.0f, 100.0f}); });
    Frame([] { Input::FeedMouseButton(0, true); });
    threeQuarters();
    Frame([] { Input::FeedMousePosition({78.0f, 75.0f}); }); // 3 pixels right of where it now is
    ASSERT_EQ(heard.size(), 1u);
    // 3 pixels times 1080 / 405 give 8 reference pixels.
    EXPECT_NEAR(heard[0].x, 3.0f * 1080.0f / 405.0f, 1e-3f);
    EXPECT_NEAR(heard[0].y, 0.0f, 1e-3f);
    Frame([] { Input::FeedMouseButton(0, false); });

    // The touch half starts again at full size, so its held point scales from (200, 300) to (150,
    // 225) and 153 is again 3 pixels to the right.
    engine::Screen::Set(540, 960);
    Input::SetTouchSupported(true);
    Frame([] { Input::FeedTouchBegan(0, {200.0f, 300.0f}); });
    threeQuarters();
    Frame([] { Input::FeedTouchMoved(0, {153.0f, 225.0f}); });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1].x, 3.0f * 1080.0f / 405.0f, 1e-3f);
    EXPECT_NEAR(heard[1].y, 0.0f, 1e-3f);
}

TEST_F(DragGestureTest, TheLeftStickDragsSidewaysAtItsSpeed) {
    gesture->SetStickSpeed(0.5f); // half the game area's width per second at full tilt
    Frame([] { Input::FeedGamepadAxis(engine::GamepadAxis::LeftX, 1.0f); });
    ASSERT_EQ(heard.size(), 1u);
    // 0.5 * 1080 / 60 is 9 reference pixels for one frame.
    EXPECT_NEAR(heard[0].x, 0.5f * 1080.0f * Dt, 1e-3f) << "in reference pixels";
    EXPECT_EQ(heard[0].y, 0.0f);
    EXPECT_TRUE(gesture->IsDragging());
    Frame([] { Input::FeedGamepadAxis(engine::GamepadAxis::LeftX, 0.05f); }); // the stick's dead zone
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(gesture->IsDragging());
    engine::Time::SetTimeScale(0.0f);
    Frame([] { Input::FeedGamepadAxis(engine::GamepadAxis::LeftX, -1.0f); });
    EXPECT_EQ(heard.size(), 1u) << "a paused game does not steer";
}

TEST_F(DragGestureTest, RawPixelsAndListenersThatLeaveOrJoinMidReport) {
    // A reference width of zero turns scaling off, so 7 screen pixels are heard as 7 and not as
    // 14.
    gesture->SetReferenceWidth(0.0f);
    int lateCalls = 0;
    // Captured by reference because the id is known only once AddDragListener has returned; the
    // listener first runs in a later frame, when it is set.
    DragGesture::ListenerId selfRemoving = 0;
    int selfRemovingCalls = 0;
    selfRemoving = gesture->AddDragListener([&](Vector2) {
        ++selfRemovingCalls;
        gesture->RemoveDragListener(selfRemoving);
        gesture->AddDragListener([&](Vector2) { ++lateCalls; });
    });
    Frame([] { Input::FeedMouseButton(0, true); });
    Frame([] { Input::FeedMousePosition({7.0f, 0.0f}); });
    EXPECT_EQ(heard, (std::vector<Vector2>{{7.0f, 0.0f}}));
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(lateCalls, 0) << "joins from the next report";
    // The second report finds the first listener gone and the one it added in place, so the counts
    // are 1 and 1.
    Frame([] { Input::FeedMousePosition({9.0f, 0.0f}); });
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

} // namespace
