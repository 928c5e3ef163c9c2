#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"

#include <string>

namespace engine {
class Transform;
}

namespace Game::Scripts::UI::Editors {

// The editor's login page: a keypad that takes the access code, one "*" shown per key, and keeps
// the game paused while shown. The code itself is the game settings' (remote-overridable)
// setting, read at each check; neither it nor the typed keys are authored fields, so no state
// dump or log ever carries them.
class EditorLogin final : public engine::Component {
public:
    engine::Ref<engine::ui::Label> virtualPassword;
    engine::Ref<engine::Transform> wrongEffect;
    // What an accepted code opens: authored as the editor panel's TogglePage, which hides this
    // page and shows the home page.
    engine::ResponseList<> onCodeAccepted;

    static constexpr float WrongEffectSeconds = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

    void OnPressedKey(const std::string& number);
    void OnRemoveButton();
    void OnOkayButton();
    void OpenHomePage();

    size_t TypedLength() const { return currentPassword.size(); }

    static void Declare(engine::TypeBuilder<EditorLogin>& type);

private:
    engine::Routine WrongEffect();
    void ClearEntry();

    std::string currentPassword;
};

} // namespace Game::Scripts::UI::Editors
