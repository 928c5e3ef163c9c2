#pragma once

namespace engine {
class TypeRegistry;
}

namespace PlimsettGame::UIElements {

// Adds the value-driven components: the audio and fill setters, DamageDealer and UnitHealth.
void RegisterUIElementsTypes(engine::TypeRegistry& types);

} // namespace PlimsettGame::UIElements
