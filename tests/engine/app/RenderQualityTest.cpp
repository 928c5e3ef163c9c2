#include "engine/app/RenderQuality.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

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
        Feed(quality, 0.5f); // loading
        Feed(quality, 0.5f);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A budget fed the same frames closes its windows where the ladder's does.
    void Feed(RenderQuality& ladder, float seconds) {
        ladder.AddFrame(seconds, 60);
        closed = sameFrames.AddFrame(seconds, 60);
    }
    // Feeds whole windows of frames.
    void Windows(RenderQuality& ladder, int windows, float seconds) {
        for (int w = 0; w < windows; ++w) {
            do {
                Feed(ladder, seconds);
            } while (!closed);
        }
    }
    void Windows(int windows, float seconds) { Windows(quality, windows, seconds); }

    RenderQuality quality;
    FrameBudget sameFrames;
    bool closed = false;
};

TEST_F(RenderQualityTest, SlowWindowsStepDownShadowsThenScaleAndStopAtTheBottom) {
    Windows(1, Slow);
    EXPECT_EQ(quality.StepIndex(), 1);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
    EXPECT_TRUE(RenderSettings::ShadowsEnabled());
    EXPECT_FALSE(RenderSettings::SoftShadowsAllowed());
    Windows(1, Slow);
    EXPECT_FALSE(RenderSettings::ShadowsEnabled()) << "blob shadows before fewer 3D pixels";
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
    Windows(1, Slow);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 0.875f);
    Windows(5, Slow);
    EXPECT_EQ(quality.StepIndex(), static_cast<int>(RenderQuality::Steps.size()) - 1);
    EXPECT_FALSE(RenderSettings::ShadowsEnabled());
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), RenderSettings::MinRenderScale);
}

TEST_F(RenderQualityTest, ClimbsBackAfterCalmWindowsAndWaitsLongerAfterAFailedClimb) {
    Windows(2, Slow);
    ASSERT_EQ(quality.StepIndex(), 2);
    Windows(RenderQuality::CalmWindowsToClimb - 1, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "not before enough calm windows";
    Windows(1, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
    Windows(1, Slow); // the climb did not hold
    EXPECT_EQ(quality.StepIndex(), 2);
    Windows(RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "a failed climb doubles the wait";
    Windows(RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
}

TEST_F(RenderQualityTest, TheBrowsersLadderLowersShadowsThenTheCanvasPixelRatio) {
    RenderQuality browser(RenderQuality::BrowserSteps);
    sameFrames = FrameBudget();
    Feed(browser, 0.5f);
    Feed(browser, 0.5f);
    float ratio = RenderQuality::BrowserSteps[0].pixelRatio;
    bool shadowMap = true;
    for (int step = 1; step < browser.StepCount(); ++step) {
        Windows(browser, 1, Slow);
        ASSERT_EQ(browser.StepIndex(), step);
        EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f) << "the canvas shrinks, not the 3D within it";
        EXPECT_LE(browser.Current().pixelRatio, ratio);
        EXPECT_TRUE(shadowMap || !RenderSettings::ShadowsEnabled()) << "shadows stay down once down";
        EXPECT_TRUE(browser.Current().pixelRatio == ratio || !RenderSettings::ShadowsEnabled())
            << "shadows go before the canvas's pixels";
        ratio = browser.Current().pixelRatio;
        shadowMap = RenderSettings::ShadowsEnabled();
    }
    EXPECT_FLOAT_EQ(ratio, 1.0f);
    Windows(browser, 3, Slow);
    EXPECT_EQ(browser.StepIndex(), browser.StepCount() - 1);
    Windows(browser, RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_FLOAT_EQ(browser.Current().pixelRatio, 1.25f) << "frames that fit give the pixels back first";
}

TEST_F(RenderQualityTest, AStoredStepStartsTheLadderWithinItsSteps) {
    const int last = static_cast<int>(RenderQuality::BrowserSteps.size()) - 1;
    const struct {
        int stored;
        int step;
    } cases[] = {{3, 3}, {-2, 0}, {99, last}};
    for (const auto& c : cases) {
        RenderQuality browser(RenderQuality::BrowserSteps);
        browser.StartAt(c.stored);
        EXPECT_EQ(browser.StepIndex(), c.step) << c.stored;
        EXPECT_EQ(RenderSettings::ShadowsEnabled(), browser.Current().shadowMap) << "applied at once";
    }
}

TEST_F(RenderQualityTest, FramesThatFitNeverRaiseAboveFullQuality) {
    Windows(20, Fits);
    EXPECT_EQ(quality.StepIndex(), 0);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
}

} // namespace
