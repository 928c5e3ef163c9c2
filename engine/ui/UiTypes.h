#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

// Adds the UI's components and their enumerations to the registry, so authored scenes can
// build screens: canvases, rectangles, images, labels, the widgets and the log console window.
void RegisterUiTypes(TypeRegistry& types);

} // namespace engine::ui
