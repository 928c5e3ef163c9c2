#pragma once

namespace engine {

class TypeRegistry;

// The render module's authored components: the sun, the scene's environment and world text labels.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
