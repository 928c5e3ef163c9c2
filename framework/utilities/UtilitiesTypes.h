#pragma once

namespace engine {
class TypeRegistry;
}

namespace PlimsettGame::Utilities {

// Adds the small utility components (Bitwise, RayCaster, UniqueId) and their inspector
// annotations.
void RegisterUtilitiesTypes(engine::TypeRegistry& types);

} // namespace PlimsettGame::Utilities
