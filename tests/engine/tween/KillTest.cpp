/*
 * Checks how tweens end ahead of their time: killed where they stand, completed early, stopped
 * through their target, or dropped because the target was destroyed. Time is moved by hand in
 * small steps, which gives known values at each point. Completing applies the end value and runs
 * the completion callback, while a plain kill leaves the value alone and runs none. Many cases end
 * tweens from inside a callback, with the update that called it still under way, and check that
 * nothing runs twice or touches a freed object.
 */
#include "TweenFixture.h"

#include "engine/core/Object.h"

#include <string>

using namespace engine;

namespace {

class KillTest : public TweenFixture {};

} // namespace

TEST_F(KillTest, KillWithoutCompletingStopsWhereItIsAndRunsNoCallback) {
    float value = 0.0f;
    int updates = 0;
    bool completed = false;
    const Tween tween =
        FloatTo(value, 10.0f, 1.0f).OnUpdate([&updates] { ++updates; }).OnComplete([&completed] {
            completed = true;
        });
    Advance(0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Steps(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Both updates belong to the half second before the kill; the four later steps add none.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
}

TEST_F(KillTest, KillWithCompletingJumpsToTheEndNow) {
    float value = 0.0f;
    std::string calls;
    const Tween tween =
        FloatTo(value, 10.0f, 1.0f).SetDelay(5.0f).OnStart([&calls] { calls += 'S'; }).OnComplete([&calls] {
            calls += 'C';
        });
    // Changed while the tween still waits in its 5 s delay. Completing skips the rest of the
    // delay, ends on 10 all the same, and runs OnStart before OnComplete although the tween had
    // not begun.
    value = 3.0f;
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(calls, "SC");
    EXPECT_FALSE(tween.IsActive());
    // The tween is no longer active, so completing it again runs no callback.
    tween.Complete();
    Steps(2, 0.25f);
    EXPECT_EQ(calls, "SC");
}

TEST_F(KillTest, KillByTargetStopsEveryTweenOfThatObjectOnly) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    bool delayedRan = false;
    bool sequenceCompleted = false;
    Tweens::LocalMove(a, {4.0f, 0.0f, 0.0f}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    // SetTarget ties the call to a, so that a kill by target finds it.
    Tweens::DelayedCall(0.5f, [&delayedRan] { delayedRan = true; }).SetTarget(a);
    Tweens::CreateSequence()
        .Append(Tweens::LocalMoveY(b, 1.0f, 0.5f))
        .Append(Tweens::LocalMoveY(a, 1.0f, 0.5f))
        .OnComplete([&sequenceCompleted] { sequenceCompleted = true; });
    const Tween other = Tweens::LocalMoveX(b, 3.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // Counts the move, the scale, the delayed call and the sequence. The sequence is one entry,
    // caught through its single member on a.
    EXPECT_EQ(Tweens::Kill(a), 4);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    Steps(4, 0.25f);
    // No step ran before the kill, so a must still have its initial position and scale.
    EXPECT_EQ(a.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(a.LocalScale(), Vector3::One());
    EXPECT_FALSE(delayedRan);
    EXPECT_FALSE(sequenceCompleted);
    EXPECT_EQ(b.LocalPosition().x, 3.0f);
    EXPECT_EQ(b.LocalPosition().y, 0.0f); // the sequence that also moved b went with a's tweens
}

TEST_F(KillTest, KillByTargetWithCompletingFinishesThem) {
    Transform& a = NewTransform();
    int completions = 0;
    Tweens::LocalMoveX(a, 4.0f, 1.0f).OnComplete([&completions] { ++completions; });
    // Still in its delay when the kill comes, and must jump to its end and complete like the
    // running one.
    Tweens::ScaleZ(a, 3.0f, 1.0f).SetDelay(2.0f).OnComplete([&completions] { ++completions; });
    Step(0.25f);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.LocalPosition().x, 4.0f);
    EXPECT_EQ(a.LocalScale().z, 3.0f);
}

TEST_F(KillTest, KillAllStopsEverything) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f);
    Tweens::DelayedCall(0.0f, [] { FAIL() << "killed delayed call ran"; });
    Tweens::CreateSequence().AppendCallback([] { FAIL() << "killed sequence ran"; });
    // Counts the tween, the delayed call and the sequence. The kill comes before the first update,
    // so not even the call with zero delay may run.
    EXPECT_EQ(Tweens::KillAll(), 3);
    Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(KillTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    GameObject* object = GameObject::Create("Doomed");
    Transform& transform = object->GetTransform();
    int completions = 0;
    const Tween move =
        Tweens::LocalMoveX(transform, 5.0f, 1.0f).OnComplete([&completions] { ++completions; });
    float scratch = 0.0f;
    // The animated variable lives outside the object, which serves only as the target that the
    // tween's life is tied to. That way the value can still be read once the object is gone.
    const Tween owned =
        Tweens::To(
            *object, [&scratch] { return scratch; }, [&scratch](float v) { scratch = v; }, 1.0f, 0.5f)
            .OnComplete([&completions] { ++completions; });
    Step(0.25f);
    const float before = scratch;
    // Frees the object at once, with both tweens partway.
    Object::DestroyImmediate(object);
    Steps(4, 0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(owned.IsActive());
    // Losing the target acts like a plain kill: the end value is not applied and no completion
    // runs.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scratch, before);
}

TEST_F(KillTest, ObjectDestroyedByACallbackMidSequenceIsNotTouchedAfterwards) {
    GameObject* object = GameObject::Create("Doomed");
    Transform& transform = object->GetTransform();
    bool sequenceCompleted = false;
    // Both members end in the same frame; the first one's callback destroys their target at once.
    Tweens::CreateSequence()
        .Insert(0.0f, Tweens::LocalMoveX(transform, 1.0f, 0.5f).OnComplete([object] {
            Object::DestroyImmediate(object);
        }))
        .Insert(0.0f, Tweens::LocalMoveY(transform, 1.0f, 0.5f))
        .OnComplete([&sequenceCompleted] { sequenceCompleted = true; });
    Advance(0.5f); // AddressSanitizer reports a write to the freed transform here if it were touched
    // A sequence whose member has lost its target does not count as finished; it is dropped as a
    // whole, leaving no active tween.
    EXPECT_FALSE(sequenceCompleted);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(KillTest, DelayedCallWithADestroyedTargetNeverRuns) {
    GameObject* owner = GameObject::Create("Owner");
    bool ran = false;
    Tweens::DelayedCall(0.5f, [&ran] { ran = true; }).SetTarget(*owner);
    // Destroyed before the first step. The four steps after it add up to 1 s and so pass the
    // moment at which the call was due.
    Object::DestroyImmediate(owner);
    Steps(4, 0.25f);
    EXPECT_FALSE(ran);
}

TEST_F(KillTest, CallbacksMayKillTheirOwnTween) {
    float value = 0.0f;
    bool completed = false;
    // The callback needs a handle that exists only after the chain has returned. It captures this
    // empty one by reference, and the assignment fills it before the first update.
    Tween self;
    self = FloatTo(value, 10.0f, 1.0f)
               .OnUpdate([&self, &value] {
                   if (value >= 5.0f) {
                       // Reached in the second step, at 0.5 s, where the value is 10 * 0.5 = 5.
                       // The remaining six steps must not move it.
                       self.Kill();
                   }
               })
               .OnComplete([&completed] { completed = true; });
    Steps(8, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(completed);

    // Completing itself from its own update runs the completion once.
    int completions = 0;
    Tween other;
    other = FloatTo(value, 0.0f, 1.0f)
                .OnUpdate([&other] { other.Complete(); })
                .OnComplete([&completions, &other] {
                    ++completions;
                    // Asks for completion again from inside the completion; the tween must already
                    // count as finished, or this would run the callback once more.
                    other.Kill(true);
                });
    Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(KillTest, CallbackMayKillATweenLaterInTheSameUpdate) {
    float first = 0.0f;
    float second = 0.0f;
    Tween later;
    FloatTo(first, 1.0f, 0.25f).OnComplete([&later] { later.Kill(); });
    // Created second, so its turn in the update comes after the first tween has ended and killed
    // it. Its value therefore stays at 0.
    later = FloatTo(second, 1.0f, 1.0f);
    Step(0.25f);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
}

TEST_F(KillTest, CompletionChainStartsTheNextTweenForTheNextUpdate) {
    Transform& pulse = NewTransform();
    bool settled = false;
    Tweens::Scale(pulse, 1.1f, 0.25f).SetEase(Ease::Linear).OnComplete([&pulse, &settled] {
        // Starts inside the first tween's completion and gets no time in that same update, so the
        // scale still reads 1.1 after the step. Half of its 0.25 s later it is midway between 1.1
        // and 1.0, at 1.05.
        Tweens::Scale(pulse, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&settled] { settled = true; });
    });
    Step(0.25f);
    EXPECT_FLOAT_EQ(pulse.LocalScale().x, 1.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(0.125f);
    EXPECT_FLOAT_EQ(pulse.LocalScale().x, 1.05f);
    Step(0.125f);
    EXPECT_TRUE(settled);
    EXPECT_EQ(pulse.LocalScale().x, 1.0f);
}

TEST_F(KillTest, CompletingByTargetFromACompletionCallbackCompletesEachOnce) {
    Transform& target = NewTransform();
    int firstCompletions = 0;
    int secondCompletions = 0;
    Tweens::LocalMoveX(target, 1.0f, 0.25f).OnComplete([&target, &firstCompletions] {
        ++firstCompletions;
        // The first tween ends by itself at 0.25 s and forces the 5 s scale to its end, whose
        // callback then makes the same request. Both requests come while the caller is already
        // completing, so neither may complete it again.
        Tweens::Kill(target, true);
    });
    Tweens::ScaleX(target, 2.0f, 5.0f).OnComplete([&target, &secondCompletions] {
        ++secondCompletions;
        Tweens::Kill(target, true);
    });
    Step(0.25f);
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_EQ(secondCompletions, 1);
    // At the end value after 0.25 s of 5 s, because the other tween's callback completed it.
    EXPECT_EQ(target.LocalScale().x, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_F(KillTest, KillingAMemberKillsItsSequence) {
    float value = 0.0f;
    bool completed = false;
    const Tween member = FloatTo(value, 1.0f, 1.0f);
    const Sequence sequence =
        Tweens::CreateSequence().Append(member).OnComplete([&completed] { completed = true; });
    Step(0.25f);
    // The handle stays usable after Append. A sequence cannot go on without one of its members, so
    // killing the member ends the whole sequence without completing it.
    member.Kill();
    EXPECT_FALSE(sequence.IsActive());
    Steps(4, 0.25f);
    EXPECT_FALSE(completed);
    // One step of 0.25 s over a 1 s tween; the four steps after the kill add nothing.
    EXPECT_FLOAT_EQ(value, 0.25f);
}
