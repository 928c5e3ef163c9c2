#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Scripts::Gorvane {

// The squad's and combat's authored types.
void RegisterSquadTypes(engine::TypeRegistry& types);

} // namespace Game::Scripts::Gorvane
