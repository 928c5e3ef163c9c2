/*
 * Adds DragGesture to the given type registry as a component type.
 */
#include "engine/input/InputTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/DragGesture.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
    types.AddComponent<DragGesture>();
}

} // namespace engine
