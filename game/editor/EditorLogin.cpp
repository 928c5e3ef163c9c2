/*
 * Collects key presses into a hidden entry, mirrored on the label as asterisks, and compares it
 * with the configured code on okay. A match invokes the authored response; a mismatch plays the
 * failure feedback and flashes a marker. The entry is emptied by each check and whenever the page
 * is disabled.
 */
#include "game/editor/EditorLogin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/GameManager.h"
#include "game/settings/GameSettings.h"

namespace Game::Scripts::UI::Editors {

using PlimsettGame::Managers::FeedbackManager;
using PlimsettGame::Managers::GameManager;

void EditorLogin::Declare(engine::TypeBuilder<EditorLogin>& type) {
    type.Field("virtualPassword", &EditorLogin::virtualPassword)
        .Field("wrongEffect", &EditorLogin::wrongEffect)
        .Field("onCodeAccepted", &EditorLogin::onCodeAccepted)
        .Operation<const std::string&>("OnPressedKey", &EditorLogin::OnPressedKey)
        .Operation("OnRemoveButton", &EditorLogin::OnRemoveButton)
        .Operation("OnOkayButton", &EditorLogin::OnOkayButton)
        .Operation("OpenHomePage", &EditorLogin::OpenHomePage);
}

void EditorLogin::OnEnable() {
    GameManager::Instance()->PauseGame();
}

void EditorLogin::OnDisable() {
    ClearEntry(); // a code half typed is never kept for the next opening
    // A plain hide lets the game run again; during destruction the pause state is left alone.
    if (!GetGameObject().IsBeingDestroyed()) {
        GameManager::Instance()->ResumeGame();
    }
}

// Each key must pass exactly one character: one asterisk is added per call, and OnRemoveButton
// takes one character off both the label and the entry.
void EditorLogin::OnPressedKey(const std::string& number) {
    if (engine::ui::Label* label = virtualPassword.Get()) {
        label->SetText(label->Text() + "*");
    }
    currentPassword += number;
    FeedbackManager::Instance()->OnEnemyKill();
}

void EditorLogin::OnRemoveButton() {
    if (currentPassword.empty()) {
        return;
    }
    if (engine::ui::Label* label = virtualPassword.Get()) {
        std::string shown = label->Text();
        if (!shown.empty()) {
            shown.pop_back();
        }
        label->SetText(std::move(shown));
    }
    currentPassword.pop_back();
    FeedbackManager::Instance()->OnEnemyKill();
}

void EditorLogin::OnOkayButton() {
    // 1. Whatever the outcome, the entry is gone.
    const std::string typed = currentPassword;
    // The copy above has to come first, since this empties the string that is about to be
    // compared.
    ClearEntry();
    // 2.
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    const std::string password = settings != nullptr ? settings->EditorPassword() : std::string();
    // With no settings or an empty code no entry is accepted, not even an empty one.
    if (password.empty() || typed != password) {
        FeedbackManager::Instance()->OnLevelFail();
        StartRoutine(WrongEffect());
        return;
    }
    // 3.
    OpenHomePage();
    FeedbackManager::Instance()->OnEnemyKill();
}

void EditorLogin::OpenHomePage() {
    onCodeAccepted.Invoke();
}

void EditorLogin::ClearEntry() {
    currentPassword.clear();
    if (engine::ui::Label* label = virtualPassword.Get()) {
        label->SetText(std::string());
    }
}

engine::Routine EditorLogin::WrongEffect() {
    engine::Transform* marker = wrongEffect.Get();
    if (marker == nullptr) {
        co_return;
    }
    marker->GetGameObject().SetActive(true);
    // Real time: the editor keeps the game paused.
    co_await engine::WaitRealSeconds{WrongEffectSeconds};
    // The reference is read again because the marker may have been destroyed during the wait.
    if (engine::Transform* still = wrongEffect.Get()) {
        still->GetGameObject().SetActive(false);
    }
}

} // namespace Game::Scripts::UI::Editors
