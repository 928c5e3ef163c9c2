#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/headless/LaneFinder.h"

#include <cstdint>
#include <vector>

namespace Game::Scripts::LevelManagement {
class Level;
class LevelManager;
} // namespace Game::Scripts::LevelManagement
namespace PlimsettGame::Managers {
class CurrencyManager;
}
namespace engine::ui {
class Button;
}
namespace Game::Scripts::Play {
class RelativeFollower;
}
namespace Game::Scripts::UI {
class SoldierButton;
}

namespace Game::Headless {

// Plays the game through the input a player would give, reading only what the screen shows:
// - on a level's start screen it shops (see Shop), then makes the first touch;
// - during the run it keeps the finger down and drags toward the lane worth taking: the better
//   half of the next gate, then collectibles, away from obstacles it cannot break in time;
// - on a finished level it presses the panel's button (next, or try again).
// Call Apply once a frame after Input::NewFrame, before the engine step.
class AutoplayBot {
public:
    void Apply(uint64_t frame, float deltaTime);

private:
    // The game scene's level manager once it exists; never made here, so the splash stays clean.
    const Scripts::LevelManagement::LevelManager* Manager();
    void Release();
    // A press now and its release on the next frame.
    void Tap(engine::Vector2 point);
    // True while there is still something to buy on this start screen.
    bool Shop();
    bool BuySoldier(PlimsettGame::Managers::CurrencyManager& currencies);
    void Steer(const Scripts::LevelManagement::Level& level);
    bool PressPanelButton(const Scripts::LevelManagement::Level& level);

    LaneFinder _lanes;
    // Looked up every frame; searched again only when the level's branch changes.
    BranchLookup<Scripts::Play::RelativeFollower> _steering{1};
    BranchLookup<Scripts::UI::SoldierButton> _stand{1};
    float _lane = 0.0f;
    int _frames = 0;
    int _standTaps = 0;
    std::vector<engine::ui::Button*> _buttons;
    engine::Ref<Scripts::LevelManagement::LevelManager> _manager;
    engine::Vector2 _pointer;
    bool _pressed = false;
    bool _releaseNext = false;
    const Scripts::LevelManagement::Level* _level = nullptr;
    float _clock = 0.0f;  // since the current level appeared or finished
    float _waited = 0.0f; // since the last tap on a button
};

} // namespace Game::Headless
