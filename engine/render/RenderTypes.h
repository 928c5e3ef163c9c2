#pragma once

namespace engine {

class TypeRegistry;

// The render module's authored components: the sun, the scene's environment, world text labels,
// particle bursts and trails.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
