#pragma once

namespace engine {
class TypeRegistry;
}

namespace PlimsettGame::FiniteStateMachineSystem {

// Adds the state machine's authored component types (the BobScript example).
void RegisterStateMachineTypes(engine::TypeRegistry& types);

} // namespace PlimsettGame::FiniteStateMachineSystem
