#include "framework/FrameworkTypes.h"

#include "engine/data/TypeBuilder.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/FloatEventListener.h"
#include "framework/events/FloatReference.h"
#include "framework/events/FloatVariable.h"
#include "framework/events/GameEvent.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntEventListener.h"
#include "framework/managers/GameManager.h"
#include "framework/statemachine/StateMachineTypes.h"
#include "framework/uielements/UIElementsTypes.h"
#include "framework/utilities/UtilitiesTypes.h"
#include "framework/managers/InputManager.h"

namespace PlimsettGame {

void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    using namespace EventBroadcastSystem;
    types.AddAsset<Events::GameEvent>();
    types.AddAsset<Events::IntEvent>();
    types.AddAsset<Events::FloatEvent>();
    types.AddAsset<VariablesReferences::FloatVariable>();
    types.AddRecord<VariablesReferences::FloatReference>();
    types.AddComponent<Listeners::GameEventListener>();
    types.AddComponent<Listeners::IntEventListener>();
    types.AddComponent<Listeners::FloatEventListener>();
    types.AddComponent<Managers::InputManager>();
    types.AddComponent<Managers::GameManager>();
    FiniteStateMachineSystem::RegisterStateMachineTypes(types);
    Utilities::RegisterUtilitiesTypes(types);
    UIElements::RegisterUIElementsTypes(types);
}

} // namespace PlimsettGame
