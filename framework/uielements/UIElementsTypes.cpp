/*
 * Registers five component types with the registry passed in, one AddComponent call each; a
 * further component needs its own include and its own call here before this function registers it.
 */
#include "framework/uielements/UIElementsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/uielements/AudioParameterSetter.h"
#include "framework/uielements/AudioVolumeSetter.h"
#include "framework/uielements/DamageDealer.h"
#include "framework/uielements/ImageFillSetter.h"
#include "framework/uielements/UnitHealth.h"

namespace PlimsettGame::UIElements {

void RegisterUIElementsTypes(engine::TypeRegistry& types) {
    types.AddComponent<AudioParameterSetter>();
    types.AddComponent<AudioVolumeSetter>();
    types.AddComponent<ImageFillSetter>();
    types.AddComponent<DamageDealer>();
    types.AddComponent<UnitHealth>();
}

} // namespace PlimsettGame::UIElements
