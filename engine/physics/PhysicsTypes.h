#pragma once

namespace engine {

class TypeRegistry;

// Adds the physics components (colliders and Rigidbody) to the registry that authored data reads.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace engine
