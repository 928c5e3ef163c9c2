/*
 * Builds the framework's part of the type registry in one pass, so authored data can name these
 * types. Shared channels and variables go in as assets, the inline float reference as a record,
 * and listeners and managers as components. Three subsystem registrars then add their own types to
 * the same registry.
 */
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
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/GameManager.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/LanguageManager.h"
#include "framework/managers/LoadAsyncManager.h"
#include "framework/managers/PersistManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/statemachine/StateMachineTypes.h"
#include "framework/uielements/UIElementsTypes.h"
#include "framework/utilities/UtilitiesTypes.h"

namespace PlimsettGame {

// Only concrete classes are listed; templates such as BaseEvent and BaseEventListener reach data
// through the classes that fix their parameters. A new framework type that data should name needs
// its own line here or in a subsystem registrar.
void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    using namespace EventBroadcastSystem;
    types.AddAsset<Events::GameEvent>();
    types.AddAsset<Events::IntEvent>();
    types.AddAsset<Events::FloatEvent>();
    types.AddAsset<VariablesReferences::FloatVariable>();
    // Neither an asset nor a component: it is a plain value held inside its owner, which may link
    // to a FloatVariable.
    types.AddRecord<VariablesReferences::FloatReference>();
    types.AddComponent<Listeners::GameEventListener>();
    types.AddComponent<Listeners::IntEventListener>();
    types.AddComponent<Listeners::FloatEventListener>();
    types.AddComponent<Managers::InputManager>();
    types.AddComponent<Managers::GameManager>();
    types.AddComponent<Managers::PoolManager>();
    types.AddComponent<Managers::PersistManager>();
    types.AddComponent<Managers::FeedbackManager>();
    types.AddComponent<Managers::SoundManager>();
    types.AddComponent<Managers::AnalyticsManager>();
    types.AddComponent<Managers::LanguageManager>();
    types.AddComponent<Managers::CurrencyManager>();
    types.AddComponent<Managers::LoadAsyncManager>();
    // These take the registry by reference and add to it directly, so nothing is returned or
    // merged here.
    FiniteStateMachineSystem::RegisterStateMachineTypes(types);
    Utilities::RegisterUtilitiesTypes(types);
    UIElements::RegisterUIElementsTypes(types);
}

} // namespace PlimsettGame
