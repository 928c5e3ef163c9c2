/*
 * Adds the editor's types to the registry it is given, in one call. Plain structs such as Page go
 * in as records, while classes derived from engine::Component, such as EditorProfiler, go in as
 * components; a new editor type needs its own line here.
 */
#include "game/editor/EditorTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/editor/CameraSettings.h"
#include "game/editor/DebugWindow.h"
#include "game/editor/EditorButton.h"
#include "game/editor/EditorGameSettings.h"
#include "game/editor/EditorHome.h"
#include "game/editor/EditorInputField.h"
#include "game/editor/EditorLogin.h"
#include "game/editor/EditorProfiler.h"
#include "game/editor/RangeInputField.h"

namespace Game::Scripts::UI::Editors {

void RegisterEditorTypes(engine::TypeRegistry& types) {
    types.AddRecord<Page>();
    types.AddRecord<Components::Offset>();
    types.AddComponent<EditorButton>();
    types.AddComponent<EditorHome>();
    types.AddComponent<EditorLogin>();
    types.AddComponent<DebugWindow>();
    types.AddComponent<EditorGameSettings>();
    types.AddComponent<EditorProfiler>();
    types.AddComponent<Components::EditorInputField>();
    types.AddComponent<Components::RangeInputField>();
    types.AddComponent<Components::CameraSettings>();
}

} // namespace Game::Scripts::UI::Editors
