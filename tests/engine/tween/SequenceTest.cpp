/*
 * Plays sequences frame by frame and checks when members start, which value they start from and in
 * what order callbacks fire. Append puts an item at the current end of the timeline, Join starts
 * it together with the item before it, and Insert takes a time in seconds. A sequence is built
 * completely before the first frame is stepped, because it refuses members after its first update.
 * Callbacks add one letter each to a string, so one comparison covers both their order and their
 * number.
 */
#include "TweenFixture.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

#include <string>

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {};

} // namespace

TEST_F(SequenceTest, AppendedMembersPlayInTurnAndReadTheirStartWhenReached) {
    float value = 0.0f;
    const Sequence sequence =
        Tweens::CreateSequence().Append(FloatTo(value, 10.0f, 1.0f)).Append(FloatTo(value, 20.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 15.0f); // the second member started from 10, not from 0
    Step(0.25f);
    Step(0.25f);
    // Compared exactly: the last frame has to write the end value, not a rounded neighbour of it.
    EXPECT_EQ(value, 20.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ThreeAxisTweensInsertedAtZeroWithTheirOwnCurves) {
    Transform& flyer = NewTransform("Flyer");
    const AnimationCurve straight = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The middle key holds 1.5 at time 0.5, so halfway through the flight Z is at 8 * 1.5 = 12,
    // beyond its target of 8.
    const AnimationCurve arc{{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    int completions = 0;
    const Sequence flight = Tweens::CreateSequence()
                                .Insert(0.0f, Tweens::LocalMoveX(flyer, 4.0f, 1.0f).SetEase(straight))
                                .Insert(0.0f, Tweens::LocalMoveY(flyer, 2.0f, 1.0f).SetEase(smooth))
                                .Insert(0.0f, Tweens::LocalMoveZ(flyer, 8.0f, 1.0f).SetEase(arc))
                                .OnComplete([&completions] { ++completions; });
    // The three members overlap from zero, so the length is that of the longest one and not the
    // sum of 3 seconds.
    EXPECT_FLOAT_EQ(flight.Duration(), 1.0f);

    Step(0.25f);
    EXPECT_FLOAT_EQ(flyer.LocalPosition().x, 1.0f);
    // The smooth curve gives 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(flyer.LocalPosition().y, 2.0f * 0.15625f);
    EXPECT_FLOAT_EQ(flyer.LocalPosition().z, 8.0f * arc.Evaluate(0.25f));
    Step(0.25f);
    EXPECT_FLOAT_EQ(flyer.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(flyer.LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(flyer.LocalPosition().z, 12.0f); // the arc overshoots its end on the way
    Advance(0.5f);
    EXPECT_EQ(flyer.LocalPosition(), (Vector3{4.0f, 2.0f, 8.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CallbacksJoinIntervalsAndCompletionRunInTimelineOrder) {
    std::string calls;
    float a = 0.0f;
    float b = 0.0f;
    // On the timeline, a runs from 0 to 0.5 and b from 0 to 1. The interval is appended after the
    // longer of the two, so it fills 1.0 to 1.5, and E sits at 1.5, the end of the sequence. C
    // follows in the same frame because completion comes after the last callback.
    Tweens::CreateSequence()
        .Append(FloatTo(a, 1.0f, 0.5f).OnComplete([&calls] { calls += 'a'; }))
        .Join(FloatTo(b, 1.0f, 1.0f).OnComplete([&calls] { calls += 'b'; }))
        .InsertCallback(0.75f, [&calls] { calls += '3'; })
        .AppendInterval(0.5f)
        .AppendCallback([&calls] { calls += 'E'; })
        .OnComplete([&calls] { calls += 'C'; });
    Advance(0.5f);
    EXPECT_EQ(calls, "a");
    EXPECT_FLOAT_EQ(b, 0.5f); // joined: started with a
    Step(0.25f);
    EXPECT_EQ(calls, "a3");
    Step(0.25f);
    EXPECT_EQ(calls, "a3b");
    Step(0.25f);
    // 1.25 s lies inside the interval, where nothing is due.
    EXPECT_EQ(calls, "a3b");
    Step(0.25f);
    EXPECT_EQ(calls, "a3bEC");
}

TEST_F(SequenceTest, OneEaseMapsTheWholeTimelineAndDefaultsToLinear) {
    float plain = 0.0f;
    float eased = 0.0f;
    Tweens::CreateSequence().Append(FloatTo(plain, 1.0f, 1.0f));
    Tweens::CreateSequence().Append(FloatTo(eased, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Advance(0.5f);
    // The tweens' own default of OutQuad would give 0.75 here, so a sequence without an ease does
    // not take it.
    EXPECT_FLOAT_EQ(plain, 0.5f);
    // InQuad turns 0.5 into 0.25, and the linear member is then sampled at 0.25 s.
    EXPECT_FLOAT_EQ(eased, 0.25f);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfItsMembers) {
    float value = 0.0f;
    // The delays add up: 1.0 for the sequence and 0.5 for the member keep the value still until
    // 1.5 s. At 1.75 s a quarter of the tween has played.
    Tweens::CreateSequence().Append(FloatTo(value, 1.0f, 1.0f).SetDelay(0.5f)).SetDelay(1.0f);
    Advance(1.0f);
    Step(0.25f);
    EXPECT_EQ(value, 0.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, KillWithoutCompletingRunsNoMemberCallbacks) {
    float value = 0.0f;
    std::string calls;
    const Tween member = FloatTo(value, 1.0f, 1.0f).OnComplete([&calls] { calls += 'm'; });
    const Sequence sequence = Tweens::CreateSequence()
                                  .Append(member)
                                  .AppendCallback([&calls] { calls += 'c'; })
                                  .OnComplete([&calls] { calls += 'C'; });
    Advance(0.5f);
    sequence.Kill();
    EXPECT_FALSE(member.IsActive());
    // Runs well past the point where the callbacks were due, so a late one would show in the
    // string.
    Advance(2.0f);
    EXPECT_EQ(calls, "");
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, KillWithCompletingRunsTheRemainingCallbacksInOrder) {
    Transform& transform = NewTransform();
    std::string calls;
    const Sequence sequence =
        Tweens::CreateSequence()
            .Append(Tweens::LocalMoveX(transform, 1.0f, 1.0f).OnComplete([&calls] { calls += 'x'; }))
            .AppendCallback([&calls] { calls += 'c'; })
            .Append(Tweens::LocalMoveY(transform, 2.0f, 1.0f).OnComplete([&calls] { calls += 'y'; }))
            .OnComplete([&calls] { calls += 'C'; });
    Step(0.25f);
    // Only 0.25 s has played. Completing has to finish X, run the callback, play the whole of Y
    // and then report the end, with both axes on their targets.
    sequence.Complete();
    EXPECT_EQ(calls, "xcyC");
    EXPECT_EQ(transform.LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
}

TEST_F(SequenceTest, TakesMembersOnlyBeforeItsFirstUpdate) {
    LogCapture log;
    float early = 0.0f;
    float late = 0.0f;
    const Sequence sequence = Tweens::CreateSequence().Append(FloatTo(early, 1.0f, 1.0f));
    // Four seconds long, so it is still running when it is offered to a sequence below.
    const Tween started = FloatTo(late, 1.0f, 4.0f);
    Advance(0.5f);

    // The two refusals have different causes: here the sequence has already been updated, while on
    // the next line the sequence is new but its member has already started. Each logs one warning,
    // and the duration stays at 1 instead of growing to 2.
    sequence.Append(FloatTo(late, 1.0f, 1.0f));
    Tweens::CreateSequence().Append(started);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_TRUE(started.IsActive()); // refused members play on their own
}

TEST_F(SequenceTest, NestedSequencePlaysOnItsParentsTimeline) {
    float inner = 0.0f;
    float outer = 0.0f;
    const Sequence child = Tweens::CreateSequence().Append(FloatTo(inner, 1.0f, 1.0f));
    Tweens::CreateSequence().Append(FloatTo(outer, 1.0f, 1.0f)).Append(child);
    Advance(1.0f);
    EXPECT_EQ(outer, 1.0f);
    // Playing on its own, the child would have finished by now together with outer.
    EXPECT_EQ(inner, 0.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(inner, 0.5f);
    EXPECT_TRUE(child.IsActive());
    Advance(0.5f);
    EXPECT_EQ(inner, 1.0f);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, EmptySequenceCompletesAtTheNextUpdate) {
    bool completed = false;
    Tweens::CreateSequence().OnComplete([&completed] { completed = true; });
    EXPECT_FALSE(completed);
    // A frame of zero length is enough, since completion waits for an update and not for time to
    // pass.
    Step(0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, RotateMoveRotateStepsReadTheirStartAsTheyBegin) {
    Transform& soldier = NewTransform("Soldier");
    soldier.SetLocalPosition({2.0f, 0.0f, 0.0f});
    bool running = false;
    // The steps cover 0 to 0.25, 0.25 to 0.75 and 0.75 to 1.0. These times are exact in binary, so
    // frames land on the boundaries without rounding.
    Tweens::CreateSequence()
        .Append(Tweens::Rotate(soldier, Vector3{0.0f, 90.0f, 0.0f}, 0.25f))
        .Append(Tweens::LocalMove(soldier, Vector3::Zero(), 0.5f).OnStart([&running] { running = true; }))
        .Append(Tweens::LocalRotate(soldier, Vector3::Zero(), 0.25f))
        .SetEase(Ease::Linear);
    Step(0.125f);
    EXPECT_FALSE(running);
    Step(0.125f);
    EXPECT_TRUE(running); // the move begins on the frame the rotation ends
    EXPECT_NEAR(soldier.LocalEulerAngles().y, 90.0f, 1e-3f);
    // The move has started but has had no time yet, so the position is still its start.
    EXPECT_EQ(soldier.LocalPosition().x, 2.0f);
    Steps(3, 0.25f);
    EXPECT_EQ(soldier.LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(Quaternion::Angle(soldier.LocalRotation(), Quaternion::Identity()), 0.0f, 1e-3f);
}
