#pragma once

namespace engine {

class TypeRegistry;

// Adds the path module's components (Spline, SplineFollower) to the registry that authored data reads.
void RegisterPathTypes(TypeRegistry& types);

} // namespace engine
