/*
 * Checks how clips and controllers treat their content, both good and faulty. One test compares
 * stored rotations with the authored Euler angles over the humanoid clips and a deliberately harsh
 * one. The others feed in unknown names, duplicates, NaN and times out of range, and check what is
 * refused, what is clamped and that the rest still works. A LogCapture counts the errors, so it
 * has to exist before the faulty calls are made.
 */
#include "AnimTestScene.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using animtest::Frames;
using animtest::Model;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::LogLevel;
using engine::Vector3;

// Resets the runtime around tests that log or build a model; the rotation test samples clips
// directly and does without it.
class AnimationContentTest : public animtest::AnimTest {};

// Rotations are kept as quaternions; sampled anywhere, they must show the pose the authored Euler
// angles (interpolated linearly, then turned into a rotation) describe.
TEST(AnimationRotationTest, SampledRotationsFollowTheAuthoredEulerAngles) {
    using engine::Quaternion;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    clips.push_back(engine::HumanoidClips::Idle());
    clips.push_back(engine::HumanoidClips::Run());
    clips.push_back(engine::HumanoidClips::Shoot());
    clips.push_back(engine::HumanoidClips::Death());
    // Wide swings on all axes at once, the long way round, a jump, and a fast large wave.
    auto wide = std::make_unique<AnimationClip>("Wide", 2.0f, true);
    // Between 0.7 s and 1.2 s the angles pass (5, 260, -40) halfway, which a shortest-arc blend of
    // the two end rotations would miss. The two keys at 1.2 s make the pose jump there without a
    // blend.
    wide->AddKeyframedTrack("A", AnimatedProperty::LocalRotation,
                            {{0.0f, {0, 0, 0}},
                             {0.7f, {90, 170, -120}},
                             {1.2f, {-80, 350, 40}},
                             {1.2f, {10, 10, 10}},
                             {2.0f, {0, 0, 0}}});
    engine::AnimationWave wave;
    wave.offset = {5, 0, -10};
    wave.amplitude = {60, 45, 30};
    wave.cycles = 3.0f;
    wave.phase = 0.1f;
    wide->AddWaveTrack("B", AnimatedProperty::LocalRotation, wave);
    wide->Normalize();
    clips.push_back(std::move(wide));

    for (const auto& clip : clips) {
        for (const engine::AnimationTrack& track : clip->Tracks()) {
            if (track.property != AnimatedProperty::LocalRotation) {
                continue;
            }
            // Steps of 1/400 of the length, starting two before the clip and ending two after it,
            // so times outside the clip are compared too. In the 2 s clip, step 240 lands exactly
            // on the jump at 1.2 s.
            for (int i = -2; i <= 402; ++i) {
                const float time = clip->Length() * static_cast<float>(i) / 400.0f;
                const Quaternion expected = Quaternion::Euler(clip->Sample(track, time));
                // Half a degree of difference is allowed between the stored quaternions and the
                // angles turned into a rotation on the spot.
                EXPECT_LT(Quaternion::Angle(expected, clip->SampleRotation(track, time)), 0.5f)
                    << clip->Name() << " " << track.target << " at " << time;
            }
        }
    }
}

TEST_F(AnimationContentTest, ControllerEntriesNamingUnknownThingsAreLoggedAndLeftOut) {
    engine::LogCapture log;
    AnimationClip clip("Wave", 1.0f, true);
    AnimatorController controller("Faulty");
    controller.AddTrigger("Go");
    EXPECT_EQ(controller.AddTrigger("Go"), AnimatorController::None);
    const int base = controller.AddLayer("Base");
    // A state without a clip is valid, so this call logs nothing.
    controller.AddState(base, {"A", nullptr, 1.0f, ""});
    controller.AddState(base, {"B", &clip, 1.0f, ""});
    // The name decides: a second "B" is refused although its clip differs.
    EXPECT_EQ(controller.AddState(base, {"B", nullptr, 1.0f, ""}), AnimatorController::None);
    // "Rate" was not added as a float, so a state that takes its speed from it is refused.
    EXPECT_EQ(controller.AddState(base, {"C", &clip, 1.0f, "Rate"}), AnimatorController::None);
    EXPECT_FALSE(controller.AddTransition(base, {"", "B", "Jump", false, 1.0f, 0.0f, false}));
    EXPECT_FALSE(controller.AddTransition(base, {"A", "Nowhere", "Go", false, 1.0f, 0.0f, false}));
    // Refused although "B" exists: an any-state transition with no trigger has just its exit time
    // to go by.
    EXPECT_FALSE(controller.AddTransition(base, {"", "B", "", true, 1.0f, 0.0f, false}));
    EXPECT_FALSE(controller.AddTransition(7, {"", "B", "Go", false, 1.0f, 0.0f, false}));
    EXPECT_TRUE(controller.AddTransition(base, {"A", "B", "Go", false, 1.0f, 0.0f, false}));
    EXPECT_FALSE(controller.SetDefaultState(base, "Missing"));
    // One error for each refused call: a trigger, two states, four transitions and the default
    // state.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 8);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator controller 'Faulty': layer 'Base': transition 'any state' -> "
                             "'B' waits for unknown trigger 'Jump'"));

    // Resolving the whole description again finds the same faults (the call naming a missing
    // layer added nothing) and keeps the same sound part.
    log.Clear();
    controller.Resolve();
    // One fewer than before, since the transition for layer 7 had no layer to be kept in: 1
    // trigger, 2 states, 3 transitions and 1 default state.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 7);
    ASSERT_EQ(controller.Layers().size(), 1u);
    EXPECT_EQ(controller.Layers()[0].states.size(), 2u);
    EXPECT_EQ(controller.Layers()[0].transitions.size(), 1u);
    EXPECT_EQ(controller.Triggers().size(), 1u);

    // What was kept must still play: "Go" takes the one remaining transition, from A to B, within
    // a frame.
    Model model;
    model.animator->SetController(&controller);
    model.animator->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(model.animator->CurrentStateName(0), "B");
}

TEST_F(AnimationContentTest, ClipsKeepKeysAndEventsInsideAndInOrder) {
    AnimationClip clip("Odd", 1.0f, true);
    // The keys come unsorted, with times outside the 1 s clip and a NaN. The times -2 and 9 become
    // 0 and 1, and the NaN counts as 0.
    clip.AddKeyframedTrack(
        "Hips", AnimatedProperty::LocalPosition,
        {{0.8f, {0, 8, 0}}, {-2.0f, {0, 0, 0}}, {0.4f, {0, std::nanf(""), 4}}, {9.0f, {0, 10, 0}}});
    clip.AddEvent(5.0f, "End");
    clip.AddEvent(0.5f, "Middle");
    clip.AddEvent(-1.0f, "Start");
    const engine::AnimationTrack& track = clip.Tracks().front();
    ASSERT_EQ(track.keys.size(), 4u);
    EXPECT_EQ(track.keys.front().time, 0.0f);
    EXPECT_EQ(track.keys.back().time, 1.0f);
    // 0.6 s lies halfway between the keys at 0.4 s and 0.8 s: y goes from 0 to 8 and gives 4, z
    // goes from 4 to 0 and gives 2.
    const Vector3 between = clip.Sample(track, 0.6f);
    EXPECT_FLOAT_EQ(between.y, 4.0f);
    EXPECT_FLOAT_EQ(between.z, 2.0f);
    // A looping clip's end is the start of its next play.
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].time, 0.0f);
    // "End" and "Start" both land on time 0, which leaves "Middle" at 0.5 s as the last.
    EXPECT_EQ(clip.Events()[2].name, "Middle");

    // A length that is not a number becomes 0 rather than spreading into later time calculations.
    const AnimationClip broken("Broken", std::nanf(""), false);
    EXPECT_EQ(broken.Length(), 0.0f);
}

} // namespace
