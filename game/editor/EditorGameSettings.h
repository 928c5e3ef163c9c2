#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Dropdown.h"

namespace Game::Scripts::UI::Components {
class RangeInputField;
}

namespace Game::Scripts::UI::Editors {

// The editor's game-settings view: the level list and display-only tuning fields.
class EditorGameSettings final : public engine::Component {
public:
    engine::Ref<engine::ui::Dropdown> levelsDropdown;
    // Off: a level loaded from the list is played without becoming the player's stored level.
    bool storeProgress = false;

    void Start() override;
    void OnEnable() override {}

    // The tuning fields only show values; their handlers change nothing in the game.
    void OnRangeInputFieldChanged(engine::Ref<Components::RangeInputField> rangeInputField);
    void OnToggleValueChanged(bool value);
    void GetProperties() {}
    void SetProperties() {}

    // Fills the list with the catalogue's template names, in catalogue order.
    void FillLevelList();
    // Loads the level listed at `index`, the very template shown under that name.
    void LoadListedLevel(int index);
    void LoadSelectedLevel();
    // Step the list's selection, wrapping around: a phone's quicker way through a long list.
    void SelectNextLevel() { StepSelection(1); }
    void SelectPreviousLevel() { StepSelection(-1); }
    void SetStoreProgress(bool store) { storeProgress = store; }

    static void Declare(engine::TypeBuilder<EditorGameSettings>& type);

private:
    void StepSelection(int step);
};

} // namespace Game::Scripts::UI::Editors
