#pragma once

namespace Game::Scripts::UI {

// What every tap on the game's panels gives back: the click sound and a light haptic tick, each
// muted by the player's switch. Quiet where the scene has no sound or feedback manager.
class UiFeedback {
public:
    // The click's place in the sound manager's clip list (the Game scene's SoundManager).
    static constexpr int ClickSound = 6;

    static void Tap();
};

} // namespace Game::Scripts::UI
