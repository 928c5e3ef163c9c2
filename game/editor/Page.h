#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace Game::Scripts::UI::Editors {

// One view of the editor's home page.
struct Page {
    std::string viewName;
    engine::Ref<engine::GameObject> view;

    static void Declare(engine::TypeBuilder<Page>& type) {
        type.Field("viewName", &Page::viewName).Field("view", &Page::view);
    }
};

} // namespace Game::Scripts::UI::Editors
