/*
 * Puts Spline and SplineFollower into the registry passed in, with one AddComponent call each.
 */
#include "engine/path/PathTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"

namespace engine {

void RegisterPathTypes(TypeRegistry& types) {
    types.AddComponent<Spline>();
    types.AddComponent<SplineFollower>();
}

} // namespace engine
