/*
 * Drives the RenderQuality ladder with made-up frame times and checks which step it settles on and
 * what it writes to RenderSettings. A slow window moves it one step down on trial. The step is
 * kept when its median frame is clearly faster than at the last step that held; otherwise a lower
 * one is tried, and if none helps the ladder returns. Calm windows climb back up, with a longer
 * wait after a climb that failed. Tests count in windows, so the fixture runs a FrameBudget beside
 * the ladder to know when each one closes.
 */
#include "engine/app/RenderQuality.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameBudget;
using engine::RenderQuality;
using engine::RenderSettings;

constexpr float Fits = 1.0f / 60.0f;
constexpr float Slow = 1.0f / 30.0f;

class RenderQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Two frames of half a second use up the warm-up, so the first window a test feeds starts
        // at once.
        Feed(quality, 0.5f); // loading
        Feed(quality, 0.5f);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A budget fed the same frames closes its windows where the ladder's does (it starts afresh
    // where the ladder's does, at a new step); `stored` keeps the step as the browser host
    // stores it.
    void Feed(RenderQuality& ladder, float seconds) {
        // Read before the frame is added, because that call may change the step, and the change is
        // what tells the mirror to restart.
        const int before = ladder.StepIndex();
        // True means the settled step has to be stored again. A step still on trial is left out,
        // so a host that stops midway does not start there next time.
        if (ladder.AddFrame(seconds, 60)) {
            stored = ladder.SettledStep();
        }
        // Added before the restart below, so that closed still reports the window that caused the
        // step change.
        closed = sameFrames.AddFrame(seconds, 60);
        if (ladder.StepIndex() != before) {
            sameFrames.Restart();
        }
    }
    // Feeds whole windows of frames.
    void Windows(RenderQuality& ladder, int windows, float seconds) {
        for (int w = 0; w < windows; ++w) {
            // The loop feeds a frame before it tests, since closed may still be true from the
            // window before. After a step change the frames also cover the new step's warm-up.
            do {
                Feed(ladder, seconds);
            } while (!closed);
        }
    }
    void Windows(int windows, float seconds) { Windows(quality, windows, seconds); }
    // Slow windows on a device where every step down pays off: each step makes frames 8% faster,
    // and the bottom step is still over budget.
    void SlowWindows(RenderQuality& ladder, int windows) {
        for (int w = 0; w < windows; ++w) {
            do {
                // At the bottom, step 4, this is 33.3 ms * 0.68 = 22.7 ms, still above the 16.7 ms
                // of a frame that fits. The step moves when a window closes, so the frame time
                // stays the same within one.
                Feed(ladder, Slow * (1.0f - 0.08f * static_cast<float>(ladder.StepIndex())));
            } while (!closed);
        }
    }
    void SlowWindows(int windows) { SlowWindows(quality, windows); }

    RenderQuality quality;
    FrameBudget sameFrames;
    bool closed = false;
    int stored = 0;
};

TEST_F(RenderQualityTest, SlowWindowsStepDownShadowsThenScaleAndStopAtTheBottom) {
    SlowWindows(1);
    EXPECT_EQ(quality.StepIndex(), 1);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
    EXPECT_TRUE(RenderSettings::ShadowsEnabled());
    EXPECT_FALSE(RenderSettings::SoftShadowsAllowed());
    SlowWindows(1);
    EXPECT_FALSE(RenderSettings::ShadowsEnabled()) << "blob shadows before fewer 3D pixels";
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
    SlowWindows(1);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 0.875f);
    // One step is left below this one; the extra slow windows show that the ladder stays at the
    // bottom.
    SlowWindows(5);
    EXPECT_EQ(quality.StepIndex(), static_cast<int>(RenderQuality::Steps.size()) - 1);
    EXPECT_FALSE(RenderSettings::ShadowsEnabled());
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), RenderSettings::MinRenderScale);
}

TEST_F(RenderQualityTest, ClimbsBackAfterCalmWindowsAndWaitsLongerAfterAFailedClimb) {
    SlowWindows(2);
    ASSERT_EQ(quality.StepIndex(), 2);
    // The first of these windows also settles the trial of step 2, and it counts as calm: the
    // climb comes after exactly CalmWindowsToClimb windows since the step down.
    Windows(RenderQuality::CalmWindowsToClimb - 1, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "not before enough calm windows";
    Windows(1, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
    SlowWindows(1); // the climb did not hold
    EXPECT_EQ(quality.StepIndex(), 2);
    // The same number of windows that was enough the first time now covers half the wait.
    Windows(RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "a failed climb doubles the wait";
    Windows(RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
}

TEST_F(RenderQualityTest, TheBrowsersLadderLowersShadowsThenTheCanvasPixelRatio) {
    RenderQuality browser(RenderQuality::BrowserSteps);
    // The mirror has been following the fixture's own ladder, so it starts afresh along with the
    // new one and takes the same two warm-up frames.
    sameFrames = FrameBudget();
    Feed(browser, 0.5f);
    Feed(browser, 0.5f);
    float ratio = RenderQuality::BrowserSteps[0].pixelRatio;
    bool shadowMap = true;
    for (int step = 1; step < browser.StepCount(); ++step) {
        SlowWindows(browser, 1);
        ASSERT_EQ(browser.StepIndex(), step);
        EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f) << "the canvas shrinks, not the 3D within it";
        EXPECT_LE(browser.Current().pixelRatio, ratio);
        EXPECT_TRUE(shadowMap || !RenderSettings::ShadowsEnabled()) << "shadows stay down once down";
        // The pixel ratio may differ from the step before only once the shadow map is off, which
        // fixes the order of the two savings.
        EXPECT_TRUE(browser.Current().pixelRatio == ratio || !RenderSettings::ShadowsEnabled())
            << "shadows go before the canvas's pixels";
        ratio = browser.Current().pixelRatio;
        shadowMap = RenderSettings::ShadowsEnabled();
    }
    EXPECT_FLOAT_EQ(ratio, 1.0f);
    SlowWindows(browser, 3);
    EXPECT_EQ(browser.StepIndex(), browser.StepCount() - 1);
    // After a climb of one step from the bottom the ratio goes from 1 to 1.25, undoing the last
    // saving first.
    Windows(browser, RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_FLOAT_EQ(browser.Current().pixelRatio, 1.25f) << "frames that fit give the pixels back first";
}

TEST_F(RenderQualityTest, AStepDownStaysOnlyWhenItsFramesAreClearlyFaster) {
    // Each window's frame time in turn, from a starting step; then the step the ladder is at and
    // the one the host has stored, which is never a step down still on trial.
    const struct {
        const char* what;
        int start;
        std::vector<float> windows;
        int step;
        int stored;
    } cases[] = {
        {"no step below faster: back up, and none tried again",
         0,
         {0.030f, 0.030f, 0.030f, 0.030f, 0.030f, 0.030f},
         0,
         0},
        {"slower, as a smaller render scale on a software rasterizer",
         2,
         {0.021f, 0.025f, 0.025f, 0.021f},
         2,
         2},
        {"faster, but by less than the margin", 3, {0.030f, 0.029f}, 3, 3},
        {"clearly faster and fits", 0, {0.030f, 0.016f}, 1, 1},
        {"clearly faster and still slow: the next step is on trial", 0, {0.030f, 0.027f}, 2, 1},
        {"a step that buys nothing gives way to one that does", 0, {0.030f, 0.030f, 0.016f}, 2, 2},
        {"the first step pays off, none below it does",
         0,
         {0.030f, 0.027f, 0.027f, 0.027f, 0.027f, 0.027f},
         1,
         1},
    };
    for (const auto& c : cases) {
        RenderQuality ladder;
        sameFrames = FrameBudget();
        Feed(ladder, 0.5f);
        Feed(ladder, 0.5f);
        ladder.StartAt(c.start);
        // The host would have stored the step it started from. Without this, a case that settles
        // nothing new would be compared with what the case before left behind.
        stored = c.start;
        for (const float seconds : c.windows) {
            Windows(ladder, 1, seconds);
        }
        EXPECT_EQ(ladder.StepIndex(), c.step) << c.what;
        EXPECT_EQ(stored, c.stored) << c.what;
        // The settings are shared by every ladder, so this shows that the ladder's last change,
        // including a return, was really applied.
        EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), ladder.Current().renderScale) << c.what;
        EXPECT_EQ(RenderSettings::ShadowsEnabled(), ladder.Current().shadowMap) << c.what;
    }
}

TEST_F(RenderQualityTest, ATakenBackStepSaysWhyAndClimbingStillWorks) {
    engine::LogCapture log;
    quality.StartAt(2);
    Windows(1, 0.021f);
    ASSERT_EQ(quality.StepIndex(), 3);
    Windows(1, 0.025f);
    ASSERT_EQ(quality.StepIndex(), 4);
    // Messages number the steps from the bottom, so step 4 of this ladder reads as 1 of 5 and step
    // 2 as 3 of 5.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Render quality 1 of 5: 3D at 75%, blob shadows (the step "
                             "above did not make frames faster: 25.0 ms against 21.0 ms, median frames)"));
    Windows(1, 0.025f);
    ASSERT_EQ(quality.StepIndex(), 2);
    // The comparison stays with the 21.0 ms measured at step 2, where the trials began, and not
    // with the 25.0 ms of the failed step 3.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Render quality 3 of 5: 3D at 100%, blob shadows (a lower step "
                             "did not make frames faster: 25.0 ms against 21.0 ms, median frames)"));
    Windows(RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 1) << "calm windows still give quality back";
    Windows(1, 0.025f); // the climb did not hold
    EXPECT_EQ(quality.StepIndex(), 2);
    // 21 ms is over budget and would normally start a trial, but steps 3 and 4 have already been
    // ruled out.
    Windows(3, 0.021f);
    EXPECT_EQ(quality.StepIndex(), 2) << "the steps that did not pay off are not tried again";
    Windows(2 * RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 1) << "after twice the wait";
}

TEST_F(RenderQualityTest, HitchesDoNotTakeBackAStepThatPaidOff) {
    quality.StartAt(2);
    Windows(1, 0.021f);
    ASSERT_EQ(quality.StepIndex(), 3);
    // Every fifth frame hitches: the window's mean is above the one before, its typical frame fits.
    int frame = 0;
    do {
        // Four frames of 16.7 ms and one of 80 ms average about 29 ms, worse than the 21 ms before
        // the step, while the median remains 16.7 ms. Judging by the mean would take the step
        // back.
        Feed(quality, ++frame % 5 == 0 ? 0.080f : Fits);
    } while (!closed);
    EXPECT_EQ(quality.StepIndex(), 3);
    EXPECT_GT(quality.Budget().LastAverage(), 0.021f);
    EXPECT_EQ(stored, 3);
}

TEST_F(RenderQualityTest, TheFirstFramesAtANewStepAreNotJudged) {
    quality.StartAt(2);
    Windows(1, 0.021f);
    ASSERT_EQ(quality.StepIndex(), 3);
    // The new step's shaders compile over its first frames: 2.5 s of them would fill a window.
    for (int frame = 0; frame < 10; ++frame) {
        // Four of these frames use up the second of warm-up, and the other six put 1.5 s into the
        // window. The short frames that complete it outnumber them, so the median is that of a
        // frame that fits.
        Feed(quality, 0.25f);
    }
    Windows(1, Fits);
    EXPECT_EQ(quality.StepIndex(), 3) << "judged on the frames after the compiles, the step paid off";
    EXPECT_EQ(stored, 3);
}

TEST_F(RenderQualityTest, AStoredStepStartsTheLadderWithinItsSteps) {
    const int last = static_cast<int>(RenderQuality::BrowserSteps.size()) - 1;
    const struct {
        int stored;
        int step;
    } cases[] = {{3, 3}, {-2, 0}, {99, last}};
    // A stored number outside the ladder is pulled to the nearest end: -2 becomes 0 and 99 the
    // last step. No frame is fed here, so the settings must already match when StartAt returns.
    for (const auto& c : cases) {
        RenderQuality browser(RenderQuality::BrowserSteps);
        browser.StartAt(c.stored);
        EXPECT_EQ(browser.StepIndex(), c.step) << c.stored;
        EXPECT_EQ(RenderSettings::ShadowsEnabled(), browser.Current().shadowMap) << "applied at once";
    }
}

TEST_F(RenderQualityTest, FramesThatFitNeverRaiseAboveFullQuality) {
    // Step 0 is the top, so calm windows there have nothing to give back and must not push the
    // index below zero.
    Windows(20, Fits);
    EXPECT_EQ(quality.StepIndex(), 0);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
}

} // namespace
