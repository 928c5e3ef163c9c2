#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "game/editor/Page.h"

#include <vector>

namespace Game::Scripts::UI::Editors {

// The editor's home page: shows one of its views at a time and keeps the game paused while shown.
class EditorHome final : public engine::Component {
public:
    std::vector<Page> views;
    engine::Ref<engine::GameObject> activeView;

    void OnEnable() override;
    void OnDisable() override;
    void OnPageChange(int index);
    void UpdatePage();

    static void Declare(engine::TypeBuilder<EditorHome>& type);
};

} // namespace Game::Scripts::UI::Editors
