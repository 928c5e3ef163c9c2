/*
 * Builds SDL events by hand, passes them to the feeder and reads the result back through the
 * static Input state that games query. Positions go from window units or normalised finger
 * coordinates to pixels of the letterboxed game area, with y counted from the bottom.
 * Input::NewFrame marks the frame boundaries: presses, releases and touch phases belong to one
 * frame, so its place between events is part of what is tested.
 */
#include "engine/app/SdlInputFeeder.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Vector2;

class SdlInputFeederTest : public ::testing::Test {
protected:
    // Input is static and outlives a test, so it is cleared on both sides of each one. Touch
    // support starts as false so that the finger test can see the feeder turn it on.
    void SetUp() override {
        Input::Reset();
        Input::SetTouchSupported(false);
        // 800 x 960 window units on a high-DPI screen: the game area is 1440 x 1920 pixels (3:4), from x 80.
        feeder.SetGeometry(engine::WindowGeometry::For(800, 960, 1600, 1920));
    }
    void TearDown() override {
        Input::SetTouchSupported(false);
        Input::Reset();
    }
    // Handle returns true for an event it uses, so this also checks that each event sent through
    // it was recognised.
    void Feed(const SDL_Event& event) { EXPECT_TRUE(feeder.Handle(event)); }
    // The last argument is SDL's mouse id: 0 stands for an ordinary mouse here, while
    // SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches.
    void MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        Feed(event);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, unlike
    // the window units of the mouse events.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Feed(event);
    }
    void Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat;
        Feed(event);
    }

    engine::SdlInputFeeder feeder;
};

TEST_F(SdlInputFeederTest, TheMouseIsTheMouseInGamePixels) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 400, 480);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Window units are doubled to pixels, (800, 960); then the 80 pixel bar is taken off x, and y
    // is turned over: 800 - 80 = 720 and 1920 - 960 = 960.
    EXPECT_EQ(Input::MousePosition(), (engine::Vector3{720.0f, 960.0f, 0.0f}));
    EXPECT_EQ(Input::TouchCount(), 0) << "a mouse is never a touch";
    Input::NewFrame(1.0f / 60.0f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The bottom left corner of the game area: x 40 becomes pixel 80, the bar's edge, and y 960
    // becomes pixel row 1920, so both coordinates come out as 0.
    motion.motion.x = 40;
    motion.motion.y = 960;
    Feed(motion);
    EXPECT_EQ(Input::MousePosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    MouseButton(SDL_MOUSEBUTTONUP, 40, 960);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputFeederTest, FingersAreRealTouchesAndTheirMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f);
    // The copy sits at the same spot as the finger. If it were let through, one tap would count as
    // a touch and a click.
    MouseButton(SDL_MOUSEBUTTONDOWN, 400, 480, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(Input::TouchSupported());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "small finger numbers";
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{720.0f, 960.0f}));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::NewFrame(1.0f / 60.0f);
    Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.25f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The height goes from 0.5 to 0.25 of the window, which is 960 to 1440 pixels from the bottom,
    // so moving up gives a positive 480.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0.0f, 480.0f}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::NewFrame(1.0f / 60.0f);
    Finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Input::NewFrame(1.0f / 60.0f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    // The finger with number 1 is still down and stays ahead in the list, so the new touch is the
    // last one, yet it takes the freed number 0.
    EXPECT_EQ(Input::Touches().back().fingerId, 0) << "a lifted finger's number is free again";
}

TEST_F(SdlInputFeederTest, KeysTextAndTheGamepad) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_D);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::NewFrame(1.0f / 60.0f);
    // The new frame has cleared the first press, so only this repeat event could make GetKeyDown
    // true again.
    Key(SDL_KEYDOWN, SDL_SCANCODE_D, 1);
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::D)) << "key repeat is not a new press";
    Key(SDL_KEYUP, SDL_SCANCODE_D);
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::D));
    Key(SDL_KEYDOWN, SDL_SCANCODE_7);
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Alpha7));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "42", sizeof(text.text.text));
    Feed(text);
    EXPECT_EQ(Input::InputString(), "42");

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick y grows downwards while the game's grows upwards, so the sign is flipped.
    axis.caxis.value = 32767;
    Feed(axis);
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::LeftY), -1.0f) << "stick down reads as down";
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // SDL's axis range is uneven, -32768 to 32767. Dividing this end by 32767 would give slightly
    // less than -1, and the exact comparison allows no such overshoot.
    axis.caxis.value = -32768;
    Feed(axis);
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::LeftX), -1.0f);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Feed(button);
    EXPECT_TRUE(Input::GetButtonDown("Submit"));

    SDL_Event other{};
    other.type = SDL_DISPLAYEVENT;
    // Calls the feeder directly, because Feed expects every event to be used and this type is not.
    EXPECT_FALSE(feeder.Handle(other));
}

} // namespace
