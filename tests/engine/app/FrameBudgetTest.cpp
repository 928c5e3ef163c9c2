/*
 * Feeds made-up frame times to FrameBudget and checks when it calls a device too slow. Frames
 * first pass through a warm-up that ends after a second or a set number of frames, then gather
 * into windows. A window closes at its full frame count or after two seconds, whichever comes
 * first, but not below a minimum number of frames. The verdict changes when a window closes, or at
 * a restart, which clears it and begins a new warm-up.
 */
#include "engine/app/FrameBudget.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameBudget;

constexpr float Fits = 1.0f / 60.0f;
constexpr float Slow = 0.045f; // 45 of them take just over a window's two seconds

void Feed(FrameBudget& budget, int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        budget.AddFrame(seconds, 60);
    }
}

// Frames fed until one closes a window.
int FeedWindow(FrameBudget& budget, float seconds) {
    // Starts at one because the call that closes the window ends the loop without being counted in
    // its body.
    int frames = 1;
    while (!budget.AddFrame(seconds, 60)) {
        ++frames;
    }
    return frames;
}

TEST(FrameBudgetTest, OnlyAWholeWindowOfSlowFramesIsOverBudget) {
    FrameBudget budget;
    Feed(budget, 2, 0.5f); // loading: not counted
    Feed(budget, FrameBudget::WindowFrames, Fits);
    EXPECT_FALSE(budget.OverBudget());
    // 44 frames of 45 ms make 1.98 s, just short of a window; the next one brings it to 2.025 s.
    Feed(budget, 44, Slow);
    EXPECT_FALSE(budget.OverBudget()) << "decided only when the window is full";
    Feed(budget, 1, Slow);
    EXPECT_TRUE(budget.OverBudget()) << "two seconds of frames close a window";
    EXPECT_NEAR(budget.LastAverage(), Slow, 1e-4f);
}

TEST(FrameBudgetTest, ALittleSlackAndOneSpikeStillFit) {
    FrameBudget budget;
    Feed(budget, FrameBudget::WarmUpFrames, Fits);
    // 110 frames take about 1.90 s and the spike brings that to 2.15 s. It lifts the mean to about
    // 19.3 ms, while the median stays at 17.2 ms.
    Feed(budget, 110, 1.0f / 58.0f);
    EXPECT_TRUE(budget.AddFrame(0.25f, 60)) << "a level loading mid-window closes it";
    EXPECT_FALSE(budget.OverBudget());
    EXPECT_FLOAT_EQ(budget.LastMedian(), 1.0f / 58.0f) << "the middle frame, whatever the spike took";
}

TEST(FrameBudgetTest, ARestartWaitsForAFreshWarmUpAndWindow) {
    FrameBudget budget;
    Feed(budget, FrameBudget::WarmUpFrames, Fits);
    FeedWindow(budget, Slow);
    ASSERT_TRUE(budget.OverBudget());
    budget.Restart();
    EXPECT_FALSE(budget.OverBudget());
    // Eight frames of 125 ms fill the warm-up and fifteen more reach 1.875 s of the window, so the
    // next frame closes it at 2 s.
    Feed(budget, 8 + 15, 0.125f); // a second's warm-up and most of a window
    EXPECT_FALSE(budget.OverBudget());
    Feed(budget, 1, 0.125f);
    EXPECT_TRUE(budget.OverBudget());
}

TEST(FrameBudgetTest, SlowDevicesAreJudgedWithinSecondsAndALongFrameIsNoWindowOfItsOwn) {
    FrameBudget budget;
    EXPECT_EQ(FeedWindow(budget, 0.125f), 8 + 16) << "a second's warm-up, then two seconds' window";
    EXPECT_TRUE(budget.OverBudget());
    Feed(budget, 1, 3.0f); // a hitch longer than a window
    // The 3 s frame has used up the window's time already, but the window stays open until it
    // holds enough frames; adding one counts the hitch itself.
    EXPECT_EQ(FeedWindow(budget, Fits) + 1, FrameBudget::MinWindowFrames);
    EXPECT_FALSE(budget.OverBudget()) << "one long frame among frames that fit";
}

} // namespace
