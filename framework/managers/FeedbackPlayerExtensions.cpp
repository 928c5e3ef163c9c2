/*
 * Switches each haptic effect of a feedback player on or off from the saved setting, then plays
 * the player.
 */
#include "framework/managers/FeedbackPlayerExtensions.h"

#include "engine/services/FeedbackPlayer.h"
#include "engine/services/HapticFeedbackEffect.h"
#include "framework/managers/PersistManager.h"

namespace PlimsettGame::Managers {

void FeedbackPlayerExtensions::PlayFeedbacksHapticEnabled(engine::FeedbackPlayer& feedbacks) {
    const bool enabled = PersistManager::Instance()->HapticsEnabled();
    for (size_t i = 0; i < feedbacks.EffectCount(); ++i) {
        // A null result skips that index, so the effect there keeps its active state.
        if (engine::HapticFeedbackEffect* haptic = feedbacks.HapticEffect(i)) {
            haptic->SetActive(enabled);
        }
    }
    feedbacks.PlayFeedbacks();
}

} // namespace PlimsettGame::Managers
