/*
 * Hands the three collider component types and Rigidbody to the given registry in a single pass,
 * keeping no state of its own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.AddComponent<BoxCollider>();
    types.AddComponent<SphereCollider>();
    types.AddComponent<CapsuleCollider>();
    types.AddComponent<Rigidbody>();
}

} // namespace engine
