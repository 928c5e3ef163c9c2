/*
 * Registers BobScript with the type registry, which makes it available as a component type.
 */
#include "framework/statemachine/StateMachineTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/statemachine/example/BobScript.h"

namespace PlimsettGame::FiniteStateMachineSystem {

void RegisterStateMachineTypes(engine::TypeRegistry& types) {
    types.AddComponent<Example::BobScript>();
}

} // namespace PlimsettGame::FiniteStateMachineSystem
