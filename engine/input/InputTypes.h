#pragma once

namespace engine {

class TypeRegistry;

// The input module's authored components: the drag gesture.
void RegisterInputTypes(TypeRegistry& types);

} // namespace engine
