/*
 * Makes BuildSettings known to the registry as an asset type that content can name.
 */
#include "engine/data/DataTypes.h"

#include "engine/data/BuildSettings.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterDataTypes(TypeRegistry& types) {
    types.AddAsset<BuildSettings>();
}

} // namespace engine
