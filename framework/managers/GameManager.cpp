#include "framework/managers/GameManager.h"

#include "engine/core/Time.h"

namespace PlimsettGame::Managers {

void GameManager::Declare(engine::TypeBuilder<GameManager>& type) {
    Utilities::Singleton<GameManager>::Declare(type);
    type.Operation("PauseGame", &GameManager::PauseGame).Operation("ResumeGame", &GameManager::ResumeGame);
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
