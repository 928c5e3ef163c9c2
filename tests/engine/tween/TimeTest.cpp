/*
 * Checks how tweens, delayed calls and sequences follow the time scale and how SetRealTime takes
 * them off it. Tests freeze or slow scaled time, step frames and compare what moved.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

class TimeTest : public TweenFixture {
protected:
    // Some tests end with a scale of 0 or 0.5, so it goes back to 1 before the shared teardown
    // resets the runtime.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        TweenFixture::TearDown();
    }
};

} // namespace

TEST_F(TimeTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    float scaled = 0.0f;
    float real = 0.0f;
    bool realCompleted = false;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(real, 1.0f, 1.0f).SetRealTime().OnComplete([&realCompleted] { realCompleted = true; });
    Time::SetTimeScale(0.0f);
    Steps(4, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_TRUE(realCompleted);

    Time::SetTimeScale(1.0f);
    Advance(0.5f);
    // The frozen second did not count: the scaled tween resumes from its beginning and is halfway
    // after 0.5 s.
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TimeTest, TimeScaleStretchesScaledTweens) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f);
    Time::SetTimeScale(0.5f);
    Advance(0.5f);
    // 0.5 s of frames at half speed are 0.25 s for the tween.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TimeTest, DelayedCallsOnScaledAndRealTime) {
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.5f, [&scaledCalls] { ++scaledCalls; });
    Tweens::DelayedCall(0.5f, [&realCalls] { ++realCalls; }).SetRealTime(true);
    Time::SetTimeScale(0.0f);
    Step(0.25f);
    EXPECT_EQ(realCalls, 0);
    Step(0.25f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    Time::SetTimeScale(1.0f);
    Steps(2, 0.25f);
    EXPECT_EQ(scaledCalls, 1);
    // Another full second shows that neither call repeats.
    Steps(4, 0.25f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TimeTest, DelayedCallCanBeKilledOrRunNow) {
    int killedCalls = 0;
    int completedCalls = 0;
    const Tween killed = Tweens::DelayedCall(0.5f, [&killedCalls] { ++killedCalls; });
    const Tween completed = Tweens::DelayedCall(0.5f, [&completedCalls] { ++completedCalls; });
    killed.Kill();
    // Passing true runs the call at once, before a frame is stepped; the steps below show that it
    // does not run a second time.
    completed.Kill(true);
    EXPECT_EQ(completedCalls, 1);
    Steps(4, 0.25f);
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(TimeTest, ZeroDelayCallRunsAtTheNextUpdate) {
    bool ran = false;
    Tweens::DelayedCall(0.0f, [&ran] { ran = true; });
    EXPECT_FALSE(ran);
    Step(0.0f);
    EXPECT_TRUE(ran);
}

TEST_F(TimeTest, RealTimeSequenceAndItsMembersIgnoreTheTimeScale) {
    float value = 0.0f;
    Tweens::CreateSequence().Append(FloatTo(value, 1.0f, 1.0f)).SetRealTime();
    Time::SetTimeScale(0.0f);
    Advance(0.5f);
    // Only the sequence was set to real time, and its member follows.
    EXPECT_FLOAT_EQ(value, 0.5f);
}
