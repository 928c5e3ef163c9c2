/*
 * Opens a hidden 600 by 600 window and drives the real frame loop against it. Run takes an
 * optional time limit and an optional frame limit and returns how many frames it ran. Events are
 * pushed onto SDL's queue before Run, which picks them up as the loop starts; the tests then
 * compare the returned count with Time, Input and the render settings.
 */
#include "engine/app/WindowHost.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/app/AppTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::WindowHost;

class WindowHostTest : public apptest::AppFixture {
protected:
    // The settings store has to be installed before a run starts, since that is when the quality
    // step is read. If the window does not open, the fatal assertion skips the test body, though
    // TearDown still runs.
    void SetUp() override {
        AppFixture::SetUp();
        // Settings in memory: a run reads and keeps its render quality step there.
        engine::Services::Install(std::make_unique<engine::SettingsStore>());
        WindowHost::UseOffscreenDriverIfNoDisplay();
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.width = 600;
        settings.height = 600;
        std::string error;
        host = WindowHost::Open(settings, error);
        ASSERT_TRUE(host) << error;
    }
    void TearDown() override {
        // The window goes first, before the base fixture takes down what was set up ahead of it.
        host.reset();
        AppFixture::TearDown();
    }
    static void PushWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, TheGameAreaIsTheLetterboxedPortraitView) {
    // A square window: the widest portrait shape the game takes, 3:4, between bars.
    EXPECT_TRUE(host->RendererReady());
    EXPECT_NE(host->RendererDescription().find("OpenGL"), std::string::npos);
    EXPECT_EQ(engine::Screen::Height(), host->Geometry().area.height);
    EXPECT_EQ(engine::Screen::Width(), host->Geometry().area.width);
    // At 600 pixels high the area is 450 wide. The tolerance leaves room for rounding to whole
    // pixels.
    EXPECT_NEAR(static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()),
                3.0f / 4.0f, 0.01f);
    EXPECT_EQ(host->Run({std::nullopt, 3}), 3u);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
}

TEST_F(WindowHostTest, LosingFocusPausesTheGameAndReleasesHeldKeys) {
    engine::Input::FeedKey(engine::KeyCode::Space, true);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The limit has to be a time here: a paused loop runs no frames, so a frame limit would never
    // be reached.
    EXPECT_EQ(host->Run({0.25, std::nullopt}), 0u) << "no frame runs in the background";
    EXPECT_TRUE(host->Paused());
    EXPECT_FALSE(engine::Application::IsFocused());
    // The key was never released by an event. Without this clearing it would still read as held
    // when the player comes back, as the key-up goes to another window.
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
    EXPECT_EQ(engine::Time::FrameCount(), 0u);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The same host resumes, so the pause is a state that lasts between runs until focus returns.
    EXPECT_EQ(host->Run({std::nullopt, 2}), 2u);
    EXPECT_FALSE(host->Paused());
    EXPECT_TRUE(engine::Application::IsFocused());
}

TEST_F(WindowHostTest, ARunStartsAtTheQualityStepAnEarlierRunSettledAt) {
    // As a previous run stored it: blob shadows, the ladder's third step.
    engine::Services::Settings().SetInt("engine.renderQuality", 2);
    EXPECT_EQ(host->Run({std::nullopt, 1}), 1u);
    // Steps count from 0, so the stored 2 is the third step: shadow maps are already off, but the
    // scene is still drawn at full scale.
    EXPECT_FALSE(engine::RenderSettings::ShadowsEnabled());
    EXPECT_FLOAT_EQ(engine::RenderSettings::RenderScale(), 1.0f);

    // A stored value from elsewhere is held within the ladder: its bottom step.
    engine::Services::Settings().SetInt("engine.renderQuality", 99);
    EXPECT_EQ(host->Run({std::nullopt, 1}), 1u);
    EXPECT_FLOAT_EQ(engine::RenderSettings::RenderScale(), engine::RenderSettings::MinRenderScale);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is already queued, so the loop ends before its first frame, although 100 were
    // allowed.
    EXPECT_EQ(host->Run({std::nullopt, 100}), 0u);
}

} // namespace
