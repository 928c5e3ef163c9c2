/*
 * Covers single tweens: when they start and finish, how eases and curves shape their values, the
 * order of their callbacks, and what a handle does once its tween is gone. A tween reads its value
 * through a getter and writes it through a setter, and only when a frame is stepped, so tests
 * check the value before and after each step. Most of them use the fixture's linear FloatTo, which
 * makes the expected numbers simple proportions. Warnings for refused input are counted with
 * LogCapture.
 */
#include "TweenFixture.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public TweenFixture {};

// A frame length and how many such frames fill the one second tween, such as ten frames of 0.1 s.
struct FrameCase {
    float frameSeconds;
    int framesToEnd;
};

class TweenCompletionTest : public TweenFixture, public ::testing::WithParamInterface<FrameCase> {};

} // namespace

TEST_P(TweenCompletionTest, CompletesOnTheFrameThatReachesTheDurationExactlyAtTheEndValue) {
    const FrameCase frames = GetParam();
    float value = 0.0f;
    int completions = 0;
    const Tween tween = FloatTo(value, 10.0f, 1.0f).OnComplete([&completions] { ++completions; });

    // Stops one frame short of the end, so a tween that finishes too early fails here and one that
    // finishes too late fails after the next step.
    Steps(frames.framesToEnd - 1, frames.frameSeconds);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_LT(value, 10.0f);

    Step(frames.frameSeconds);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 10.0f);

    // One more frame shows that completion is not reported again.
    Step(frames.frameSeconds);
    EXPECT_EQ(completions, 1);
}

// Frame times whose sum drifts in single precision must not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, TweenCompletionTest,
                         ::testing::Values(FrameCase{0.25f, 4}, FrameCase{0.1f, 10},
                                           FrameCase{1.0f / 60.0f, 60}, FrameCase{1.0f / 30.0f, 30}));

TEST_F(TweenTest, LinearTweenIsProportionalInBetween) {
    float value = 2.0f;
    FloatTo(value, 10.0f, 1.0f);
    Step(0.25f);
    // 2 + (10 - 2) * 0.25 = 4: progress is measured from the value at the start, not from zero.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ZeroDurationAppliesAtTheNextUpdateNotInsideTheCall) {
    float value = 0.0f;
    bool completed = false;
    const Tween tween = FloatTo(value, 5.0f, 0.0f).OnComplete([&completed] { completed = true; });
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween.IsActive());

    Step(0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, BrokenDurationsAndDelaysCountAsZero) {
    float a = 0.0f;
    float b = 0.0f;
    FloatTo(a, 1.0f, std::numeric_limits<float>::quiet_NaN());
    // NaN fails every ordered comparison, so a duration kept as NaN could never be found to be
    // reached. Counted as zero, both tweens finish even in a frame of zero length.
    FloatTo(b, 1.0f, -3.0f).SetDelay(std::numeric_limits<float>::quiet_NaN());
    Step(0.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    int starts = 0;
    FloatTo(value, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&starts] { ++starts; });
    value = 2.0f;
    Step(0.25f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(value, 2.0f);
    value = 4.0f; // changed during the delay: this is where the tween starts from

    Step(0.25f);
    EXPECT_EQ(starts, 1);
    // The delay ends exactly on this frame, leaving no time for the tween, so the value is still
    // its start. Half a second later it is 4 + 6 * 0.5 = 7.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Advance(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayAdvancesTheTween) {
    float value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetDelay(0.1f);
    // The frame is below the 1/3 s clamp and counts in full: 0.1 s goes to the delay and 0.2 s to
    // the tween, a fifth of the way to 10.
    Step(0.3f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, TweenWithoutAnEaseUsesTheDefaultOutQuad) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    float value = 0.0f;
    // Calls Tweens::To directly because FloatTo sets a linear ease, which would hide the default.
    Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0f);
    Advance(0.5f);
    // OutQuad at 0.5 is 1 - 0.5² = 0.75; InQuad, used below, is 0.5² = 0.25.
    EXPECT_FLOAT_EQ(value, 7.5f);

    Tweens::SetDefaultEase(Ease::InQuad);
    float later = 0.0f;
    Tweens::To([&later] { return later; }, [&later](float v) { later = v; }, 10.0f, 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(later, 2.5f);
}

TEST_F(TweenTest, AuthoredCurveIsTheProgress) {
    float eased = 0.0f;
    float punch = 0.0f;
    FloatTo(eased, 10.0f, 1.0f).SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    // Up and back: the curve, not the end value, decides where the tween lands.
    FloatTo(punch, 10.0f, 1.0f).SetEase(AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    Step(0.25f);
    // The curve is 0.15625 at a quarter of its time, multiplied by the distance of 10.
    EXPECT_FLOAT_EQ(eased, 1.5625f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(punch, 10.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(eased, 10.0f);
    EXPECT_FLOAT_EQ(punch, 0.0f);
}

TEST_F(TweenTest, EmptyCurveKeepsThePreviousEaseWithAWarning) {
    LogCapture log;
    float value = 0.0f;
    // FloatTo has already set Linear, which is the ease that must survive. The value of 5 shows
    // it; a fall back to the default OutQuad would give 7.5.
    FloatTo(value, 10.0f, 1.0f).SetEase(AnimationCurve{});
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
}

TEST_F(TweenTest, CallbacksRunStartThenEveryUpdateThenComplete) {
    std::string calls;
    float value = 0.0f;
    float seenAtLastUpdate = 0.0f;
    FloatTo(value, 1.0f, 0.5f)
        .OnStart([&calls] { calls += 'S'; })
        .OnUpdate([&calls, &value, &seenAtLastUpdate] {
            calls += 'U';
            seenAtLastUpdate = value;
        })
        .OnComplete([&calls] { calls += 'C'; });
    // Start and the first update share a frame, and the last update comes before completion with
    // the end value already written. The third step lies past the end and must add no letter.
    Steps(3, 0.25f);
    EXPECT_EQ(calls, "SUUC");
    EXPECT_EQ(seenAtLastUpdate, 1.0f);
}

TEST_F(TweenTest, OtherValueTypes) {
    Vector2 size{0.0f, 0.0f};
    Color tint = Color::Black();
    Tweens::To([&size] { return size; }, [&size](Vector2 v) { size = v; }, Vector2{4.0f, -2.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&tint] { return tint; }, [&tint](const Color& c) { tint = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f},
               1.0f)
        .SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(size.x, 2.0f);
    EXPECT_FLOAT_EQ(size.y, -1.0f);
    EXPECT_FLOAT_EQ(tint.r, 0.5f);
    EXPECT_FLOAT_EQ(tint.g, 0.25f);
    // Alpha goes down from 1 to 0 while red and green go up, so each channel is blended by itself.
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
}

TEST_F(TweenTest, LaterTweenOfTheSameValueWins) {
    float alpha = 1.0f;
    FloatTo(alpha, 0.0f, 1.0f);
    // Both tweens are due to end on the same frame with opposite values, so the final 1 shows the
    // second one's write standing over the first one's 0.
    FloatTo(alpha, 1.0f, 1.0f);
    Steps(4, 0.25f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndCombineAxes) {
    Transform& parent = NewTransform("Parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    Transform& child = engine::GameObject::Create("Child", &parent)->GetTransform();

    Tweens::MoveX(child, 12.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(child, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(child, -2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ScaleY(child, 3.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // The parent stands at x 10, so the child's world x goes from 10 to 12 while its local x goes
    // from 0 to 2. The other tweens work on the same transform, and each must leave the axes it
    // does not own alone.
    EXPECT_FLOAT_EQ(child.Position().x, 11.0f);
    EXPECT_FLOAT_EQ(child.LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(child.LocalPosition().z, -1.0f);
    EXPECT_FLOAT_EQ(child.LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(child.LocalScale().x, 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(child.LocalPosition().x, 2.0f);
    EXPECT_EQ(child.LocalPosition().y, 4.0f);

    Tweens::Move(child, {0.0f, 0.0f, 0.0f}, 0.0f);
    Tweens::Scale(child, 0.5f, 0.0f);
    Step(0.0f);
    // World zero under a parent at 10 is local -10.
    EXPECT_FLOAT_EQ(child.LocalPosition().x, -10.0f);
    EXPECT_EQ(child.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, OldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    float first = 0.0f;
    float second = 0.0f;
    // With no duration it ends in the first frame, which frees its slot for the next tween.
    const Tween old = FloatTo(first, 1.0f, 0.0f);
    Step();
    ASSERT_FALSE(old.IsActive());

    bool secondCompleted = false;
    const Tween reused =
        FloatTo(second, 8.0f, 1.0f).OnComplete([&secondCompleted] { secondCompleted = true; });
    // An assertion, because the rest proves nothing unless both handles share an index. The index
    // alone then cannot tell them apart.
    ASSERT_EQ(reused.Id().index, old.Id().index);
    // If the old handle got through, this would end the new tween, and the OnComplete below would
    // run FAIL.
    old.Kill();
    old.SetEase(Ease::InQuad).OnComplete([] { FAIL() << "reached the new tween"; });
    EXPECT_TRUE(reused.IsActive());
    Steps(4, 0.25f);
    EXPECT_EQ(second, 8.0f);
    EXPECT_TRUE(secondCompleted);
}

TEST_F(TweenTest, HandleFromBeforeAResetIsHarmless) {
    float value = 0.0f;
    const Tween tween = FloatTo(value, 1.0f, 1.0f);
    Runtime::Reset();
    EXPECT_FALSE(tween.IsActive());
    // Asks for completion on purpose: on a live tween this would move the value to 1.
    tween.Kill(true);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, MissingGetterOrSetterIsRefusedWithAWarning) {
    LogCapture log;
    float value = 0.0f;
    // The cast gives the null getter a callable type. The zero duration means that a tween
    // accepted by mistake would write 1 in the very next step.
    const Tween tween = Tweens::To(
        static_cast<float (*)()>(nullptr), [&value](float v) { value = v; }, 1.0f, 0.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    Step();
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, CallbackStartingManyTweensGrowsThePoolSafely) {
    // Sized once before any tween starts: the tweens keep the addresses of these floats, so the
    // vector must not reallocate while they run.
    std::vector<float> values(2000, 0.0f);
    float trigger = 0.0f;
    // The 2000 tweens are started while this one is still being updated. Its own OnComplete has to
    // run afterwards all the same, which the 2 in trigger shows.
    FloatTo(trigger, 1.0f, 0.0f)
        .OnUpdate([&values] {
            for (float& value : values) {
                FloatTo(value, 1.0f, 0.0f);
            }
        })
        .OnComplete([&trigger] { trigger = 2.0f; });
    Step();
    EXPECT_EQ(trigger, 2.0f);
    EXPECT_EQ(values.front(), 0.0f); // started during the update: they run in the next one
    Step();
    for (const float value : values) {
        ASSERT_EQ(value, 1.0f);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
