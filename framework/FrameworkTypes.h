#pragma once

namespace engine {
class TypeRegistry;
}

namespace PlimsettGame {

// Adds every framework type that authored data may name.
void RegisterFrameworkTypes(engine::TypeRegistry& types);

} // namespace PlimsettGame
