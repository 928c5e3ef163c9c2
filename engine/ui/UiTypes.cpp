/*
 * Hands the registry the UI component classes, one AddComponent call for each type. A new
 * component that authored scenes should be able to use needs its own call here and its header
 * among the includes, since the template works on the full class. The function keeps no state of
 * its own and writes only to the registry it is given.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LogConsoleWindow.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFieldDeclarations.h"

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& types) {
    types.AddComponent<RectTransform>();
    types.AddComponent<Canvas>();
    types.AddComponent<CanvasGroup>();
    types.AddComponent<CanvasRenderer>();
    types.AddComponent<Image>();
    types.AddComponent<Shadow>();
    types.AddComponent<PopIn>();
    types.AddComponent<SafeArea>();
    types.AddComponent<Label>();
    types.AddComponent<Button>();
    types.AddComponent<Toggle>();
    types.AddComponent<Slider>();
    types.AddComponent<InputField>();
    types.AddComponent<Dropdown>();
    types.AddComponent<LogConsoleWindow>();
}

} // namespace engine::ui
