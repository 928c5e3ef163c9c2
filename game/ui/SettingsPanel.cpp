/*
 * Runs the settings sheet and its two switches. Display sets the switch pictures and triggers the
 * opening; CloseButtonTapped only triggers the closing, and IsFinishAnimation later tells the
 * listener, which does the hiding. The closing flag spans the time between those two calls. The
 * switch states live in PersistManager, and this panel only flips and shows them.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/PersistManager.h"
#include "game/ui/UiFeedback.h"

namespace Game::Scripts::UI {

using PlimsettGame::Managers::PersistManager;

void SettingsPanel::Declare(engine::TypeBuilder<SettingsPanel>& type) {
    DeclarePanel(type);
    type.Field("hapticButtonImage", &SettingsPanel::hapticButtonImage)
        .Field("soundButtonImage", &SettingsPanel::soundButtonImage)
        .Field("animator", &SettingsPanel::animator)
        .Operation("CloseButtonTapped", &SettingsPanel::CloseButtonTapped)
        .Operation("IsFinishAnimation", &SettingsPanel::IsFinishAnimation)
        .Operation("HapticButtonTapped", &SettingsPanel::HapticButtonTapped)
        .Operation("SoundButtonTapped", &SettingsPanel::SoundButtonTapped);
}

void SettingsPanel::Start() {
    Panel::Start();
    // A scaled animator would never reach the end of its closing animation while paused.
    if (engine::Animator* sheet = animator.Get()) {
        sheet->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    }
}

void SettingsPanel::Display() {
    // The sheet can be hidden from outside in the middle of closing, and a flag left set would
    // make the close button dead.
    _closing = false;
    if (engine::Animator* sheet = animator.Get()) {
        // Repeated from Start, so the mode also holds if Display comes first.
        sheet->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        // A trigger stays set until a transition uses it, so a leftover "Close" could shut the
        // sheet just opened.
        sheet->ResetTrigger("Close");
        sheet->SetTrigger("Open");
    }
    RefreshToggleButtons();
    Panel::Display();
}

// The marker means off, so it is active exactly when the switch is not enabled. A button image
// without children has no marker and is left alone.
void SettingsPanel::RefreshToggleButton(engine::ui::Image* buttonImage, bool enabled) {
    if (buttonImage == nullptr || buttonImage->GetTransform().ChildCount() == 0) {
        return;
    }
    buttonImage->GetTransform().GetChild(0)->GetGameObject().SetActive(!enabled);
}

void SettingsPanel::RefreshToggleButtons() {
    const PersistManager* switches = PersistManager::Instance();
    RefreshToggleButton(hapticButtonImage.Get(), switches->HapticsEnabled());
    RefreshToggleButton(soundButtonImage.Get(), switches->SoundsEnabled());
}

void SettingsPanel::HapticButtonTapped() {
    PersistManager* switches = PersistManager::Instance();
    switches->SetHapticsEnabled(!switches->HapticsEnabled());
    // Read back from the manager, so the picture follows the stored state and not the value asked
    // for.
    RefreshToggleButton(hapticButtonImage.Get(), switches->HapticsEnabled());
    PlaySound();
}

void SettingsPanel::SoundButtonTapped() {
    PersistManager* switches = PersistManager::Instance();
    switches->SetSoundsEnabled(!switches->SoundsEnabled());
    RefreshToggleButton(soundButtonImage.Get(), switches->SoundsEnabled());
    PlaySound();
}

void SettingsPanel::PlaySound() {
    PlimsettGame::Managers::FeedbackManager::Instance()->PlaySound();
    UiFeedback::Tap();
}

void SettingsPanel::CloseButtonTapped() {
    // Further taps during the closing animation are dropped, which also keeps Cancel from starting
    // it again.
    if (_closing) {
        return;
    }
    UiFeedback::Tap();
    engine::Animator* sheet = animator.Get();
    if (sheet == nullptr) {
        // Nothing would ever end the closing animation: close at once.
        IsFinishAnimation();
        return;
    }
    _closing = true;
    sheet->ResetTrigger("Open");
    sheet->SetTrigger("Close");
}

// Despite its name this is no query: it completes the close. It is called by the end of the
// animation, or directly by CloseButtonTapped when there is no animator.
void SettingsPanel::IsFinishAnimation() {
    _closing = false;
    if (ISettingsPanel* target = listener.Get()) {
        target->SettingsPanelCloseButtonTapped(this);
    }
    PlimsettGame::Managers::FeedbackManager::Instance()->PlaySound();
}

} // namespace Game::Scripts::UI
