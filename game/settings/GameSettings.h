#pragma once

#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/BaseSettings.h"

#include <string>

namespace Game::Settings {

// The game-wide tuning asset; every value is authored.
class GameSettings final : public PlimsettGame::Settings::BaseSettings<GameSettings> {
public:
    engine::Vector2 playerTransformClamp;
    float followerSpeed = 0.0f;
    float remoteSpeed = 0.0f;
    float fiverSpeed = 0.0f;
    float slowlySpeed = 0.0f;
    float relativeFollowDelay = 0.0f;
    float relativeSwipeSensibility = 0.0f;
    float relativeSwipeDeadZone = 0.0f;
    float conveyorPosition = 0.0f;
    float rateMultiply = 0.0f;
    float minRate = 0.0f;
    float maxRate = 0.0f;
    float rangeMultiply = 0.0f;
    float minRange = 0.0f;
    float maxRange = 0.0f;
    float incomeMultiply = 0.0f;
    float endPoint = 0.0f;
    bool remoteActive = false;
    // The tuning editor's access code; a remote value under EditorPasswordRemoteKey replaces it.
    // Never logged, shown or dumped.
    std::string editorPassword;

    static inline const std::string EditorPasswordRemoteKey = "editor_password";
    // The code in force: the remote value when there is one, else the authored one.
    std::string EditorPassword() const;

    static void Declare(engine::TypeBuilder<GameSettings>& type);
};

} // namespace Game::Settings
