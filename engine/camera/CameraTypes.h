#pragma once

namespace engine {

class TypeRegistry;

// Adds the camera module's components and their records to the registry that authored data reads.
void RegisterCameraTypes(TypeRegistry& types);

} // namespace engine
