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

// Feeds whole windows of frames (the first call also covers the warm-up).
void Windows(RenderQuality& quality, int windows, float seconds) {
    for (int w = 0; w < windows; ++w) {
        for (int i = 0; i < FrameBudget::WindowFrames; ++i) {
            quality.AddFrame(seconds, 60);
        }
    }
}

class RenderQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        for (int i = 0; i < FrameBudget::WarmUpFrames; ++i) {
            quality.AddFrame(0.5f, 60); // loading
        }
    }
    void TearDown() override { engine::Runtime::Reset(); }
    RenderQuality quality;
};

TEST_F(RenderQualityTest, SlowWindowsStepDownScaleThenShadowsAndStopAtTheBottom) {
    Windows(quality, 1, Slow);
    EXPECT_EQ(quality.StepIndex(), 1);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 0.875f);
    Windows(quality, 1, Slow);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), RenderSettings::MinRenderScale);
    EXPECT_TRUE(RenderSettings::ShadowsEnabled());
    EXPECT_TRUE(RenderSettings::SoftShadowsAllowed());
    Windows(quality, 1, Slow);
    EXPECT_FALSE(RenderSettings::SoftShadowsAllowed());
    Windows(quality, 5, Slow);
    EXPECT_EQ(quality.StepIndex(), static_cast<int>(RenderQuality::Steps.size()) - 1);
    EXPECT_FALSE(RenderSettings::ShadowsEnabled()) << "blob shadows at the bottom";
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), RenderSettings::MinRenderScale);
}

TEST_F(RenderQualityTest, ClimbsBackAfterCalmWindowsAndWaitsLongerAfterAFailedClimb) {
    Windows(quality, 2, Slow);
    ASSERT_EQ(quality.StepIndex(), 2);
    Windows(quality, RenderQuality::CalmWindowsToClimb - 1, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "not before enough calm windows";
    Windows(quality, 1, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
    Windows(quality, 1, Slow); // the climb did not hold
    EXPECT_EQ(quality.StepIndex(), 2);
    Windows(quality, RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 2) << "a failed climb doubles the wait";
    Windows(quality, RenderQuality::CalmWindowsToClimb, Fits);
    EXPECT_EQ(quality.StepIndex(), 1);
}

TEST_F(RenderQualityTest, FramesThatFitNeverRaiseAboveFullQuality) {
    Windows(quality, 20, Fits);
    EXPECT_EQ(quality.StepIndex(), 0);
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), 1.0f);
}

} // namespace
