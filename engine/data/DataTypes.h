#pragma once

namespace engine {

class TypeRegistry;

// Adds the data module's own assets (the build's scene list).
void RegisterDataTypes(TypeRegistry& types);

} // namespace engine
