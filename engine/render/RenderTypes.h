#pragma once

namespace engine {

class TypeRegistry;

// The render module's authored components: the sun and the scene's environment.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
