/*
 * Registers the utility components with the type registry and hides one field from the inspector.
 * The hidden name must match the one UniqueId::Declare gives the field.
 */
#include "framework/utilities/UtilitiesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/utilities/Bitwise.h"
#include "framework/utilities/InspectorAnnotations.h"
#include "framework/utilities/RayCaster.h"
#include "framework/utilities/UniqueId.h"

namespace PlimsettGame::Utilities {

void RegisterUtilitiesTypes(engine::TypeRegistry& types) {
    types.AddComponent<Bitwise>();
    types.AddComponent<RayCaster>();
    types.AddComponent<UniqueId>();
    // The identifier is the authoring tool's to write.
    Attributes::ShowIf::InspectorAnnotations::Get().AddHidden<UniqueId>("uniqueId");
}

} // namespace PlimsettGame::Utilities
