#include "engine/app/FrameBudget.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameBudget;

void Feed(FrameBudget& budget, int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        budget.AddFrame(seconds, 60);
    }
}

TEST(FrameBudgetTest, OnlyAWholeWindowOfSlowFramesIsOverBudget) {
    FrameBudget budget;
    Feed(budget, FrameBudget::WarmUpFrames, 0.2f); // loading: not counted
    Feed(budget, FrameBudget::WindowFrames, 1.0f / 60.0f);
    EXPECT_FALSE(budget.OverBudget());
    Feed(budget, FrameBudget::WindowFrames - 1, 1.0f / 30.0f);
    EXPECT_FALSE(budget.OverBudget()) << "decided only when the window is full";
    Feed(budget, 1, 1.0f / 30.0f);
    EXPECT_TRUE(budget.OverBudget());
    EXPECT_NEAR(budget.LastAverage(), 1.0f / 30.0f, 1e-4f);
}

TEST(FrameBudgetTest, ALittleSlackAndOneSpikeStillFit) {
    FrameBudget budget;
    Feed(budget, FrameBudget::WarmUpFrames, 1.0f / 60.0f);
    Feed(budget, FrameBudget::WindowFrames - 1, 1.0f / 58.0f);
    Feed(budget, 1, 0.25f); // a level loading mid-window
    EXPECT_FALSE(budget.OverBudget());
    budget.Restart();
    Feed(budget, FrameBudget::WarmUpFrames + FrameBudget::WindowFrames - 1, 0.1f);
    EXPECT_FALSE(budget.OverBudget()) << "a restart waits for a fresh warm-up and window";
}

} // namespace
