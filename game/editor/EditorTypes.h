#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Scripts::UI::Editors {

// The tuning editor's components and records.
void RegisterEditorTypes(engine::TypeRegistry& types);

} // namespace Game::Scripts::UI::Editors
