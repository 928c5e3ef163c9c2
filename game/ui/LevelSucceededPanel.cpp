/*
 * Fades the win panel in through its canvas group and hands the next tap to the listener. Display
 * makes the group transparent and deaf to taps, and only the end of the fade gives the taps back.
 * The prize picture is switched apart from that: ReachedUnreacheableModel turns it on and the next
 * tap turns it off.
 */
#include "game/ui/LevelSucceededPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

#include "game/ui/UiFeedback.h"

namespace Game::Scripts::UI {

void LevelSucceededPanel::Declare(engine::TypeBuilder<LevelSucceededPanel>& type) {
    DeclarePanel(type);
    type.Field("levelText", &LevelSucceededPanel::levelText)
        .Field("unreachModel", &LevelSucceededPanel::unreachModel)
        .Field("canvasGroup", &LevelSucceededPanel::canvasGroup)
        .Operation("NextButtonTapped", &LevelSucceededPanel::NextButtonTapped)
        .Operation("ReachedUnreacheableModel", &LevelSucceededPanel::ReachedUnreacheableModel);
}

void LevelSucceededPanel::Display() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) {
        // A fade left from an earlier Display would otherwise run on and make the group
        // interactable too early.
        engine::Tweens::Kill(*group);
        group->SetAlpha(0.0f);
        // An invisible next button must not take the taps of a player still steering.
        group->interactable = false;
    }
    Panel::Display();
    if (group != nullptr) {
        // The button takes taps about 2.5 seconds after Display: 2.0 of delay, then 0.5 of fade.
        engine::ui::UiTweens::Fade(*group, 1.0f, FadeInDuration).SetDelay(FadeInDelay).OnComplete([group] {
            group->interactable = true;
        });
    }
}

void LevelSucceededPanel::Hide() {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still waiting in its delay would otherwise go on behind the hidden panel.
        engine::Tweens::Kill(*group);
    }
    Panel::Hide();
}

void LevelSucceededPanel::NextButtonTapped() {
    UiFeedback::Tap();
    if (ILevelSucceededPanel* target = listener.Get()) {
        target->LevelSucceededPanelNextButtonTapped(this);
    }
    // Off again, so the next win starts without the prize unless it is reached anew.
    if (engine::GameObject* prize = unreachModel.Get()) {
        prize->SetActive(false);
    }
}

void LevelSucceededPanel::ReachedUnreacheableModel() {
    if (engine::GameObject* prize = unreachModel.Get()) {
        prize->SetActive(true);
    }
}

void LevelSucceededPanel::UpdateLevelText(const std::string& _levelText) {
    if (engine::ui::Label* label = levelText.Get()) {
        label->SetText(_levelText);
    }
}

} // namespace Game::Scripts::UI
