/*
 * Enters the clip and controller assets and the Animator component in the type registry, one call
 * for each.
 */
#include "engine/anim/AnimationTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.AddAsset<AnimationClip>();
    types.AddAsset<AnimatorController>();
    types.AddComponent<Animator>();
}

} // namespace engine
