/*
 * Boots the content and drives the engine at a fixed step, with no player input of its own, until
 * the level manager has a current level.
 */
#include "game/headless/FirstLevelStart.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"

namespace Game::Headless {

bool StartUntilFirstLevel(const std::string& contentDirectory, int maxFrames) {
    if (!Game::StartGame(contentDirectory)) {
        return false;
    }
    constexpr float FrameSeconds = 1.0f / 60.0f;
    for (int i = 0; i < maxFrames; ++i) {
        // Looked up, not Instance(): that would make a manager in the splash scene.
        const auto* manager =
            engine::Runtime::Get().FindObjectOfType<Scripts::LevelManagement::LevelManager>();
        if (manager != nullptr && manager->CurrentLevel() != nullptr) {
            return true;
        }
        // Input::NewFrame goes before Step so the engine reads this frame's input; the default 240
        // rounds cover 4 seconds of game time.
        engine::Input::NewFrame(FrameSeconds);
        engine::Runtime::Get().Step(FrameSeconds);
    }
    return false;
}

} // namespace Game::Headless
