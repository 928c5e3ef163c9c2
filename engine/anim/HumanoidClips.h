#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string_view>

namespace engine {

// Procedural clips for models built to HumanoidBones.
class HumanoidClips {
public:
    // The shooting clip calls this event at its firing frame.
    static constexpr std::string_view FireEvent = "Fire";
    static constexpr float ShootLength = 0.5f; // one shot per play at speed 1
    static constexpr float FireTime = 0.05f;   // the recoil peak

    // Breathing: a slow sway of the spine, head and arms; loops.
    static std::unique_ptr<AnimationClip> Idle();
    // Legs and arms swing in opposition, the hips bob twice a stride; loops.
    static std::unique_ptr<AnimationClip> Run();
    // Arms aim forward and kick up with a lean back at the firing frame; loops. Upper body only.
    static std::unique_ptr<AnimationClip> Shoot();
    // Falls backwards to lie on the ground and stays there; root motion slides the body back.
    static std::unique_ptr<AnimationClip> Death();
    // Holds the bind pose: arms out, legs straight.
    static std::unique_ptr<AnimationClip> TPose();
};

} // namespace engine
