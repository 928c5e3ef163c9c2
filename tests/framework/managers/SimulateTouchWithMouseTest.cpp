/*
 * Checks that the mouse stands in for a finger when there is no touch screen, and gives way to
 * real touches when there is one. Each frame feeds raw input, steps the engine so the simulated
 * touch is refreshed, and then reads the result through UniversalInput.
 */
#include "framework/managers/SimulateTouchWithMouse.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "framework/managers/UniversalInput.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::TouchPhase;
using PlimsettGame::Utilities::UniversalInput;

class SimulatedTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Input::Reset();
        // Without touch support the mouse is the source of touches; one test turns support back
        // on.
        Input::SetTouchSupported(false);
    }
    void TearDown() override {
        Input::Reset();
        engine::Runtime::Reset();
    }
    // One frame: new input state, then the engine step (which advances the game clock).
    template <typename Feed>
    static void Frame(Feed feed) {
        // The order matters: the new input frame opens first, the feed fills it, and the step then
        // lets components read it.
        Input::NewFrame(1.0f / 60.0f);
        feed();
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
};

TEST_F(SimulatedTouchTest, MouseButtonGivesBeganStationaryMovedEndedThenNothing) {
    // The first refresh reports the whole mouse position as its change.
    Frame([] {
        Input::FeedMousePosition({100, 200});
        Input::FeedMouseButton(0, true);
    });
    ASSERT_EQ(UniversalInput::touchCount(), 1);
    engine::Touch touch = UniversalInput::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.type, engine::TouchType::Indirect);
    EXPECT_EQ(touch.deltaPosition, engine::Vector2(100, 200));

    Frame([] {});
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Stationary);
    Frame([] { Input::FeedMousePosition({130, 200}); });
    touch = UniversalInput::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // The mouse went from x 100 to x 130 with y unchanged, so the change is (30, 0).
    EXPECT_EQ(touch.deltaPosition, engine::Vector2(30, 0));
    EXPECT_EQ(touch.position, engine::Vector2(130, 200));
    // The release is visible as Ended for this one frame; in the next the touch is gone.
    Frame([] { Input::FeedMouseButton(0, false); });
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Ended);
    Frame([] {});
    EXPECT_EQ(UniversalInput::touchCount(), 0);
}

TEST_F(SimulatedTouchTest, RealTouchesWinOnATouchScreen) {
    Input::SetTouchSupported(true);
    Frame([] {
        // The button is held as well, yet the count stays at two and the first touch is finger 3.
        Input::FeedMouseButton(0, true);
        Input::FeedTouchBegan(3, {10, 10});
        Input::FeedTouchBegan(4, {20, 20});
    });
    EXPECT_EQ(UniversalInput::touchCount(), 2);
    EXPECT_EQ(UniversalInput::GetTouch(0).fingerId, 3);
    EXPECT_EQ(UniversalInput::GetTouch(0).type, engine::TouchType::Direct);
}

TEST_F(SimulatedTouchTest, APausedGameDoesNotRefreshTheSimulatedTouch) {
    Frame([] { Input::FeedMouseButton(0, true); });
    ASSERT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);
    engine::Runtime::Get().GetClock().timeScale = 0.0f;
    // With the time scale at zero the release goes unnoticed, so the touch keeps the phase of the
    // last refresh.
    Frame([] { Input::FeedMouseButton(0, false); });
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);
}

} // namespace
