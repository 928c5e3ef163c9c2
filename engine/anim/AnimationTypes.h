#pragma once

namespace engine {

class TypeRegistry;

// Adds the animation module's assets (clips, controllers), the Animator and their records to the
// registry that authored data reads.
void RegisterAnimationTypes(TypeRegistry& types);

} // namespace engine
