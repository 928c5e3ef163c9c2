#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Adds every type of the game and of the framework that authored data may name.
void RegisterGameTypes(engine::TypeRegistry& types);

} // namespace Game
