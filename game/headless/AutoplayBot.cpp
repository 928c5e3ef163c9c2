#include "game/headless/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/levels/LevelManager.h"
#include "game/play/RelativeFollower.h"
#include "game/settings/GameSettings.h"

#include <cmath>

namespace Game::Headless {

namespace {
using Scripts::LevelManagement::Level;
using Scripts::LevelManagement::LevelManager;

// Give the level a moment on screen before touching, as a person would.
constexpr uint64_t FirstTouchFrame = 45;
constexpr float MaxDragPerFrame = 40.0f; // pixels
} // namespace

void AutoplayBot::Apply(uint64_t frame, float deltaTime) {
    const LevelManager* manager = LevelManager::Instance();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    if (level == nullptr) {
        return;
    }
    if (!_pressed) {
        if (frame >= FirstTouchFrame && level->state == Level::State::Loaded) {
            _pointer = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                        static_cast<float>(engine::Screen::Height()) * 0.35f};
            engine::Input::FeedMousePosition(_pointer);
            engine::Input::FeedMouseButton(0, true);
            _pressed = true;
            _clock = 0.0f;
        }
        return;
    }
    if (level->state != Level::State::Started) {
        engine::Input::FeedMouseButton(0, false);
        _pressed = false;
        return;
    }
    Steer(deltaTime);
}

void AutoplayBot::Steer(float deltaTime) {
    _clock += deltaTime;
    const LevelManager* manager = LevelManager::Instance();
    const Level* level = manager->CurrentLevel();
    const auto* steering = level->GetGameObject().GetComponentInChildren<Scripts::Play::RelativeFollower>();
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    if (steering == nullptr || settings == nullptr || settings->relativeSwipeSensibility == 0.0f) {
        return;
    }
    // Weave within most of the track's width.
    const float reach =
        0.7f * std::fmin(std::fabs(settings->playerTransformClamp.x), settings->playerTransformClamp.y);
    const float wanted = reach * std::sin(_clock * 0.9f);
    const float gap = wanted - steering->GetTransform().LocalPosition().x;
    const float drag =
        engine::Mathf::Clamp(gap / settings->relativeSwipeSensibility, -MaxDragPerFrame, MaxDragPerFrame);
    _pointer.x = engine::Mathf::Clamp(_pointer.x + drag, 0.0f, static_cast<float>(engine::Screen::Width()));
    engine::Input::FeedMousePosition(_pointer);
}

} // namespace Game::Headless
