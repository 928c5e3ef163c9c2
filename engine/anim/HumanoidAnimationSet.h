#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>

namespace engine {

// Parameter names of the humanoid controller; models whose scripts use other names say so here.
struct HumanoidParameterNames {
    std::string idle = "Idle";
    std::string run = "Running";
    std::string shoot = "Shoot";
    std::string dead = "Dead";
    std::string tPose = "TPose";
    std::string shootSpeed = "UpBodySpeed"; // the shooting clip's speed multiplier (the fire rate)
};

// The humanoid clips and the controller that plays them, owned together:
//   layer 0 "Base": Idle (default), Run, Dead, TPose, each entered from any state by its trigger;
//   layer 1 "UpperBody" (weight 0, mask HumanoidBones::UpperBody): Empty (default) and Shoot,
//     Shoot entered by its trigger and played at the shootSpeed float; the other triggers return
//     the layer to Empty, so a soldier that idles, runs or dies stops firing.
class HumanoidAnimationSet {
public:
    explicit HumanoidAnimationSet(std::string controllerName, const HumanoidParameterNames& names = {});

    AnimatorController& Controller() const { return *_controller; }
    const AnimationClip& Idle() const { return *_idle; }
    const AnimationClip& Run() const { return *_run; }
    const AnimationClip& Shoot() const { return *_shoot; }
    const AnimationClip& Death() const { return *_death; }
    const AnimationClip& TPose() const { return *_tPose; }

private:
    std::unique_ptr<AnimationClip> _idle;
    std::unique_ptr<AnimationClip> _run;
    std::unique_ptr<AnimationClip> _shoot;
    std::unique_ptr<AnimationClip> _death;
    std::unique_ptr<AnimationClip> _tPose;
    std::unique_ptr<AnimatorController> _controller;
};

} // namespace engine
