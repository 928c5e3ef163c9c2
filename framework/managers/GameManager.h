#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

namespace PlimsettGame::Managers {

// Sets the frame rate and pauses or resumes the game through the global time scale. It has no
// check for a second UI event system: the event system is one engine service, so none can appear.
class GameManager final : public Utilities::Singleton<GameManager> {
public:
    void Start() override;

    void PauseGame();
    void ResumeGame();
    bool IsPaused() const;

    static void Declare(engine::TypeBuilder<GameManager>& type);

    // The time scale that resuming restores: the one found at start, or at the first pause if
    // that comes before the start.
    float DefaultTimeScale() const { return _defaultTimeScale; }

private:
    void CaptureTimeScale();

    float _defaultTimeScale = 1.0f;
    bool _captured = false;
};

} // namespace PlimsettGame::Managers
