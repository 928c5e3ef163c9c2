#pragma once

namespace engine {
class FeedbackPlayer;
}

namespace PlimsettGame::Managers {

class FeedbackPlayerExtensions {
public:
    FeedbackPlayerExtensions() = delete;

    // Plays the whole player with its haptic effects following the player's haptics switch.
    static void PlayFeedbacksHapticEnabled(engine::FeedbackPlayer& feedbacks);
};

} // namespace PlimsettGame::Managers
