/*
 * Sets a target of 60 frames a second and pauses by setting the global time scale to zero. Start,
 * pause and resume share one captured scale, which resuming puts back.
 */
#include "framework/managers/GameManager.h"

#include "engine/core/Time.h"

namespace PlimsettGame::Managers {

void GameManager::Declare(engine::TypeBuilder<GameManager>& type) {
    Utilities::Singleton<GameManager>::Declare(type);
    type.Operation("PauseGame", &GameManager::PauseGame).Operation("ResumeGame", &GameManager::ResumeGame);
}

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    CaptureTimeScale();
}

void GameManager::CaptureTimeScale() {
    // The first capture wins: if it found 1.5, each resume restores 1.5.
    if (_captured) {
        return;
    }
    // A pause that came first must not become the speed that resuming restores.
    const float current = engine::Time::TimeScale();
    _defaultTimeScale = current != 0.0f ? current : 1.0f;
    _captured = true;
}

void GameManager::PauseGame() {
    // Capture before zeroing, or the running speed would be lost.
    CaptureTimeScale();
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::ResumeGame() {
    CaptureTimeScale();
    engine::Time::SetTimeScale(_defaultTimeScale);
}

bool GameManager::IsPaused() const {
    return engine::Time::TimeScale() == 0.0f;
}

} // namespace PlimsettGame::Managers
