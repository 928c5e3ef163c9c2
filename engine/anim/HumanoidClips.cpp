/*
 * Builds the humanoid clips from numbers in code and hands each to the caller as its owner. Idle
 * and Run are made mainly of waves around an offset, while Shoot, Death and TPose use keys. All
 * values are relative to the T-pose the model is built in, with rotations as Euler angles in
 * degrees, so an arm that should hang needs a turn of its own in each clip.
 */
#include "engine/anim/HumanoidClips.h"

#include "engine/anim/HumanoidBones.h"

#include <string>

namespace engine {

namespace {

// Arms hang 15 degrees out from the body at rest.
constexpr float ArmDown = 75.0f;

std::string Bone(std::string_view name) {
    return std::string(name);
}

// The wave swings around the offset, and cycles are counted over the clip's length. Whole numbers
// make a looping clip end where it began.
void Wave(AnimationClip& clip, std::string_view bone, AnimatedProperty property, Vector3 offset,
          Vector3 amplitude, float cycles, float phase = 0.0f) {
    clip.AddWaveTrack(Bone(bone), property, AnimationWave{offset, amplitude, cycles, phase});
}

void Keys(AnimationClip& clip, std::string_view bone, AnimatedProperty property,
          std::vector<AnimationKey> keys) {
    clip.AddKeyframedTrack(Bone(bone), property, std::move(keys));
}

} // namespace

std::unique_ptr<AnimationClip> HumanoidClips::Idle() {
    auto clip = std::make_unique<AnimationClip>("HumanoidIdle", 2.4f, true);
    using P = AnimatedProperty;
    Wave(*clip, HumanoidBones::Hips, P::LocalPosition, {}, {0.0f, 0.008f, 0.0f}, 1.0f);
    Wave(*clip, HumanoidBones::Spine, P::LocalRotation, {1.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 1.0f);
    Wave(*clip, HumanoidBones::Head, P::LocalRotation, {}, {1.0f, 0.0f, 0.0f}, 1.0f, 0.25f);
    // The left arm points along -x, so a positive turn about z lowers it: at 75 degrees its
    // direction is about (-0.26, -0.97). The right arm mirrors this with negative signs.
    Wave(*clip, HumanoidBones::LeftArm, P::LocalRotation, {0.0f, 0.0f, ArmDown}, {0.0f, 0.0f, 2.0f}, 1.0f);
    Wave(*clip, HumanoidBones::RightArm, P::LocalRotation, {0.0f, 0.0f, -ArmDown}, {0.0f, 0.0f, -2.0f}, 1.0f);
    // A single zero key holds the leg in its bind pose for the whole clip and makes the clip drive
    // the channel, even on a layer that lies over another.
    Keys(*clip, HumanoidBones::LeftLeg, P::LocalRotation, {{0.0f, {}}});
    Keys(*clip, HumanoidBones::RightLeg, P::LocalRotation, {{0.0f, {}}});
    return clip;
}

std::unique_ptr<AnimationClip> HumanoidClips::Run() {
    auto clip = std::make_unique<AnimationClip>("HumanoidRun", 0.6f, true);
    using P = AnimatedProperty;
    // A positive turn about x swings a hanging limb backwards.
    Wave(*clip, HumanoidBones::LeftLeg, P::LocalRotation, {}, {35.0f, 0.0f, 0.0f}, 1.0f);
    // Half a cycle behind the other leg, so the legs swing against each other. Each arm below
    // shares the phase of the opposite leg.
    Wave(*clip, HumanoidBones::RightLeg, P::LocalRotation, {}, {35.0f, 0.0f, 0.0f}, 1.0f, 0.5f);
    Wave(*clip, HumanoidBones::LeftArm, P::LocalRotation, {0.0f, 0.0f, ArmDown}, {40.0f, 0.0f, 0.0f}, 1.0f,
         0.5f);
    Wave(*clip, HumanoidBones::RightArm, P::LocalRotation, {0.0f, 0.0f, -ArmDown}, {40.0f, 0.0f, 0.0f}, 1.0f);
    // Two cycles per clip, because one stride holds two steps: the hips bob once every 0.3 s.
    Wave(*clip, HumanoidBones::Hips, P::LocalPosition, {}, {0.0f, 0.04f, 0.0f}, 2.0f, 0.25f);
    Wave(*clip, HumanoidBones::Spine, P::LocalRotation, {8.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 1.0f);
    Wave(*clip, HumanoidBones::Head, P::LocalRotation, {-5.0f, 0.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, 1.0f);
    return clip;
}

std::unique_ptr<AnimationClip> HumanoidClips::Shoot() {
    auto clip = std::make_unique<AnimationClip>("HumanoidShoot", ShootLength, true);
    using P = AnimatedProperty;
    // The keys are listed in time order, so FireTime has to lie between 0 and 0.2, where the gun's
    // last key stands. Each track ends on its first value, which lets the clip loop without a
    // jump.
    const float kick = FireTime;
    const float settle = 0.25f;
    // Euler angles apply z, then x, then y: lift the arm out of the T-pose, then turn it forward.
    Keys(*clip, HumanoidBones::RightArm, P::LocalRotation,
         {{0.0f, {0.0f, -90.0f, 0.0f}}, {kick, {0.0f, -90.0f, 10.0f}}, {settle, {0.0f, -90.0f, 0.0f}}});
    // Turning by 90 degrees would point the left arm straight ahead; the further 15 bring it
    // inwards, towards the gun.
    Keys(*clip, HumanoidBones::LeftArm, P::LocalRotation,
         {{0.0f, {0.0f, 105.0f, 0.0f}}, {kick, {0.0f, 105.0f, -10.0f}}, {settle, {0.0f, 105.0f, 0.0f}}});
    Keys(*clip, HumanoidBones::Spine, P::LocalRotation,
         {{0.0f, {}}, {kick, {-6.0f, 0.0f, 0.0f}}, {settle, {}}});
    Keys(*clip, HumanoidBones::Head, P::LocalRotation,
         {{0.0f, {}}, {kick, {-3.0f, 0.0f, 0.0f}}, {settle, {}}});
    // The gun points along +x in the arm's space, so a negative x offset pushes it back along its
    // own length.
    Keys(*clip, HumanoidBones::Gun, P::LocalPosition, {{0.0f, {}}, {kick, {-0.06f, 0.0f, 0.0f}}, {0.2f, {}}});
    // Set at the same moment as the kick keys, so the event and the recoil coincide.
    clip->AddEvent(FireTime, std::string(FireEvent));
    return clip;
}

std::unique_ptr<AnimationClip> HumanoidClips::Death() {
    auto clip = std::make_unique<AnimationClip>("HumanoidDeath", 1.0f, false);
    using P = AnimatedProperty;
    // A negative turn about x tips the body backwards; the hips drop to about 0.15 above the feet,
    // where the body of a model built to HumanoidBones lies on the ground.
    Keys(*clip, HumanoidBones::Hips, P::LocalRotation,
         {{0.0f, {}},
          {0.15f, {-12.0f, 0.0f, 0.0f}},
          {0.7f, {-90.0f, 0.0f, 0.0f}},
          {0.82f, {-84.0f, 0.0f, 0.0f}},
          {1.0f, {-90.0f, 0.0f, 0.0f}}});
    // Uses the same key times as the rotation above, so that tipping and dropping stay together.
    // The body lands at 0.7 s, rebounds to about 0.2 above the feet at 0.82 s and settles again.
    Keys(*clip, HumanoidBones::Hips, P::LocalPosition,
         {{0.0f, {}},
          {0.15f, {0.0f, -0.05f, 0.0f}},
          {0.7f, {0.0f, -0.75f, 0.0f}},
          {0.82f, {0.0f, -0.7f, 0.0f}},
          {1.0f, {0.0f, -0.75f, 0.0f}}});
    Keys(*clip, HumanoidBones::Spine, P::LocalRotation, {{0.0f, {}}, {0.5f, {-10.0f, 0.0f, 0.0f}}});
    Keys(*clip, HumanoidBones::Head, P::LocalRotation,
         {{0.0f, {}}, {0.4f, {-20.0f, 0.0f, 0.0f}}, {0.9f, {10.0f, 0.0f, 0.0f}}});
    Keys(*clip, HumanoidBones::LeftArm, P::LocalRotation,
         {{0.0f, {0.0f, 0.0f, ArmDown}}, {0.6f, {0.0f, 0.0f, 20.0f}}});
    Keys(*clip, HumanoidBones::RightArm, P::LocalRotation,
         {{0.0f, {0.0f, 0.0f, -ArmDown}}, {0.6f, {0.0f, 0.0f, -20.0f}}});
    Keys(*clip, HumanoidBones::LeftLeg, P::LocalRotation, {{0.0f, {}}, {0.7f, {-8.0f, 0.0f, 10.0f}}});
    Keys(*clip, HumanoidBones::RightLeg, P::LocalRotation, {{0.0f, {}}, {0.7f, {-8.0f, 0.0f, -10.0f}}});
    // The model faces +z, so this carries it 0.4 backwards, ending as the body lands at 0.7 s.
    clip->SetRootMotion({{0.0f, {}}, {0.7f, {0.0f, 0.0f, -0.4f}}});
    return clip;
}

std::unique_ptr<AnimationClip> HumanoidClips::TPose() {
    auto clip = std::make_unique<AnimationClip>("HumanoidTPose", 1.0f, false);
    // Zero keys are enough, since a value of zero relative to the bind pose is the T-pose itself.
    for (const std::string_view bone : HumanoidBones::All) {
        Keys(*clip, bone, AnimatedProperty::LocalRotation, {{0.0f, {}}});
    }
    // The hips are the only bone whose position Idle, Run and Death animate.
    Keys(*clip, HumanoidBones::Hips, AnimatedProperty::LocalPosition, {{0.0f, {}}});
    return clip;
}

} // namespace engine
