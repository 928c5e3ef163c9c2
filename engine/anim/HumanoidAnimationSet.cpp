/*
 * Builds the humanoid controller in code: the parameters, then for each layer its states and the
 * transitions into them. The states refer to clips that this object owns, so it must outlive
 * whatever plays the controller.
 */
#include "engine/anim/HumanoidAnimationSet.h"

#include "engine/anim/HumanoidBones.h"
#include "engine/anim/HumanoidClips.h"

#include <vector>

namespace engine {

namespace {

// Short cross-fades keep the low-poly models from snapping between poses.
constexpr float BaseFade = 0.15f;
constexpr float UpperBodyFade = 0.1f;

} // namespace

// The controller is declared after the clips and is therefore destroyed before them.
HumanoidAnimationSet::HumanoidAnimationSet(std::string controllerName, const HumanoidParameterNames& names)
    : _idle(HumanoidClips::Idle()), _run(HumanoidClips::Run()), _shoot(HumanoidClips::Shoot()),
      _death(HumanoidClips::Death()), _tPose(HumanoidClips::TPose()),
      _controller(std::make_unique<AnimatorController>(std::move(controllerName))) {
    AnimatorController& c = *_controller;
    c.AddFloat(names.shootSpeed, 1.0f);
    for (const std::string* trigger : {&names.idle, &names.run, &names.shoot, &names.dead, &names.tPose}) {
        c.AddTrigger(*trigger);
    }

    const int base = c.AddLayer("Base", 1.0f);
    c.AddState(base, {"Idle", _idle.get(), 1.0f, ""});
    c.AddState(base, {"Run", _run.get(), 1.0f, ""});
    c.AddState(base, {"Dead", _death.get(), 1.0f, ""});
    c.AddState(base, {"TPose", _tPose.get(), 1.0f, ""});
    c.AddTransition(base, {"", "Idle", names.idle, false, 1.0f, BaseFade, false});
    c.AddTransition(base, {"", "Run", names.run, false, 1.0f, BaseFade, false});
    c.AddTransition(base, {"", "Dead", names.dead, false, 1.0f, 0.1f, false});
    // A duration of 0 means no cross-fade: the T-pose appears at once.
    c.AddTransition(base, {"", "TPose", names.tPose, false, 1.0f, 0.0f, false});

    std::vector<std::string> mask;
    for (const std::string_view bone : HumanoidBones::UpperBody) {
        mask.emplace_back(bone);
    }
    // At weight 0 the layer is still evaluated but leaves the pose unchanged; it shows once its
    // weight is raised.
    const int upper = c.AddLayer("UpperBody", 0.0f, std::move(mask));
    // Without a clip the state sets no channels, so the base layer shows through.
    c.AddState(upper, {"Empty", nullptr, 1.0f, ""});
    c.AddState(upper, {"Shoot", _shoot.get(), 1.0f, names.shootSpeed});
    c.AddTransition(upper, {"", "Shoot", names.shoot, false, 1.0f, UpperBodyFade, false});
    // These triggers also drive the base layer, so one trigger can move both layers.
    for (const std::string* trigger : {&names.idle, &names.run, &names.dead, &names.tPose}) {
        c.AddTransition(upper, {"", "Empty", *trigger, false, 1.0f, UpperBodyFade, false});
    }
}

} // namespace engine
