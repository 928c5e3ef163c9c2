#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class Scene;
namespace ui {
class CanvasGroup;
class Image;
class Label;
} // namespace ui
} // namespace engine

namespace Game::Scripts::LevelManagement {
class LevelManager;
}

namespace Game::Scripts::UI {

// The splash's loading bar. It stays over the screen while the game scene replaces the splash
// scene, so that it shows the whole start: the content loading as it happens, the scene being
// built, then the first level being made. Once that level has loaded it fades away; a load that
// failed keeps it up with the reason.
class LoadingScreen final : public engine::Component {
public:
    // Where each stage ends on the bar: the scene load's own progress fills it up to
    // SceneStage, the first level completes it.
    static constexpr float SceneStage = 0.9f;
    static constexpr float FadeOutDuration = 0.35f;
    // How long it waits for a level after the scene is there, for scenes that make none.
    static constexpr float LevelWait = 3.0f;

    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Label> statusText;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;
    void Update() override;

    // The callback of the scene load.
    void ShowProgress(float progress, bool isDone, const engine::Scene* loadedScene);
    void ShowError(const std::string& reason);

    float Progress() const { return _progress; }
    bool Failed() const { return _failed; }

    static void Declare(engine::TypeBuilder<LoadingScreen>& type);

private:
    enum class Stage { Loading, WaitingForLevel, Leaving, Failed };

    void SetProgress(float progress);
    void SetStatus(const std::string& text);
    void Leave();

    Stage _stage = Stage::Loading;
    float _progress = 0.0f;
    float _waited = 0.0f;
    int _shownPercent = -1;
    bool _failed = false;
};

} // namespace Game::Scripts::UI
