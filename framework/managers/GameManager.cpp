#include "framework/managers/GameManager.h"

#include "engine/core/Time.h"

namespace PlimsettGame::Managers {

void GameManager::Declare(engine::TypeBuilder<GameManager>& type) {
    type.Field("dontDestroy", &GameManager::dontDestroy)
        .Operation("PauseGame", &GameManager::PauseGame)
        .Operation("ResumeGame", &GameManager::ResumeGame);
}

void GameManager::Awake() {
    // The UI's event system is one engine service, so a second one can never appear and there is
    // no duplicate to remove before the singleton's own set-up.
    Singleton<GameManager>::Awake();
}

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    _defaultTimeScale = engine::Time::TimeScale();
}

void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::ResumeGame() {
    engine::Time::SetTimeScale(_defaultTimeScale);
}

bool GameManager::IsPaused() const {
    return engine::Time::TimeScale() == 0.0f;
}

} // namespace PlimsettGame::Managers
