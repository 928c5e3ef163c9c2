/*
 * Drives the start-up bar through a small state machine. ShowProgress acts only while loading and
 * moves on to waiting once the scene is there; Update then polls for the first level and calls
 * Leave, which fades the screen out and destroys it. ShowError ends in the failed stage, where
 * neither of the two does anything more, so the message stays up.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "framework/managers/LoadAsyncManager.h"
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Scripts::UI {

using LevelManagement::Level;
using LevelManagement::LevelManager;

void LoadingScreen::Declare(engine::TypeBuilder<LoadingScreen>& type) {
    type.Field("progressBar", &LoadingScreen::progressBar)
        .Field("statusText", &LoadingScreen::statusText)
        .Field("canvasGroup", &LoadingScreen::canvasGroup);
}

void LoadingScreen::Awake() {
    // It outlives the splash scene; it removes itself once the game is up.
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    SetProgress(0.0f);
}

void LoadingScreen::SetProgress(float progress) {
    // The current value is the lower bound, so the bar never runs backwards: after 0.6, a report
    // of 0.4 leaves it at 0.6.
    _progress = std::clamp(progress, _progress, 1.0f);
    if (engine::ui::Image* bar = progressBar.Get()) {
        bar->SetFillAmount(_progress);
    }
}

void LoadingScreen::SetStatus(const std::string& text) {
    if (engine::ui::Label* label = statusText.Get()) {
        label->SetText(text);
    }
}

void LoadingScreen::ShowProgress(float progress, bool isDone, const engine::Scene* loadedScene) {
    // Reports that come after the scene is there or after an error must not overwrite the later
    // status.
    if (_stage != Stage::Loading) {
        return;
    }
    // A load that ends without a scene counts as failed. The loader's own error text is preferred,
    // with a general sentence when there is no loader or its text is empty.
    if (isDone && loadedScene == nullptr) {
        const auto* loader =
            engine::Runtime::Get().FindObjectOfType<PlimsettGame::Managers::LoadAsyncManager>(true);
        ShowError(loader != nullptr && !loader->LoadError().empty() ? loader->LoadError()
                                                                    : "the game scene could not be loaded");
        return;
    }
    // Scaled to the scene's share of the bar: a load progress of 0.5 fills it to 0.45, and 1.0 to
    // 0.9.
    SetProgress(progress * SceneStage);
    if (isDone) {
        _stage = Stage::WaitingForLevel;
        SetStatus("Building the level...");
        return;
    }
    // Text only changes with the shown number, so frames without progress allocate nothing.
    const int percent = static_cast<int>(std::floor(_progress * 100.0f));
    // The field starts at -1, so even 0% gets its text.
    if (percent != _shownPercent) {
        _shownPercent = percent;
        SetStatus("Loading " + std::to_string(percent) + "%");
    }
}

void LoadingScreen::ShowError(const std::string& reason) {
    _stage = Stage::Failed;
    _failed = true;
    SetStatus("Cannot start: " + reason);
    if (engine::ui::Label* label = statusText.Get()) {
        label->SetColor({1.0f, 0.82f, 0.8f, 1.0f});
    }
    if (engine::ui::Image* bar = progressBar.Get()) {
        bar->SetColor({0.86f, 0.27f, 0.25f, 1.0f});
    }
}

void LoadingScreen::Update() {
    if (_stage != Stage::WaitingForLevel) {
        return;
    }
    // The level manager of the new scene makes the first level in its start.
    const LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    // Unscaled, so the wait also runs out if the game's time scale is 0.
    _waited += engine::Time::UnscaledDeltaTime();
    // Either a level past NotLoaded or 3 seconds of waiting ends the screen, so a scene without a
    // level manager cannot hold it up forever.
    if ((level != nullptr && level->state != Level::State::NotLoaded) || _waited >= LevelWait) {
        Leave();
    }
}

void LoadingScreen::Leave() {
    _stage = Stage::Leaving;
    SetProgress(1.0f);
    SetStatus("Ready");
    engine::GameObject* self = &GetGameObject();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        engine::Object::Destroy(self);
        return;
    }
    // Taps reach the game below while the screen is still fading.
    group->blocksRaycasts = false;
    const engine::Ref<engine::GameObject> keep(self);
    // The callback holds a Ref and asks it again at the end, as the object may have been destroyed
    // during the fade.
    engine::ui::UiTweens::Fade(*group, 0.0f, FadeOutDuration).SetRealTime(true).OnComplete([keep] {
        if (engine::GameObject* object = keep.Get()) {
            engine::Object::Destroy(object);
        }
    });
}

} // namespace Game::Scripts::UI
