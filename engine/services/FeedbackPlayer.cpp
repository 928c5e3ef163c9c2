/*
 * Owns a list of effects and plays them one after another in the order they were added. Haptic
 * effects are recognised by their runtime type, which lets the haptics switch reach them without
 * touching the other kinds.
 */
#include "engine/services/FeedbackPlayer.h"

#include "engine/services/HapticFeedbackEffect.h"

namespace engine {

void FeedbackPlayer::Add(std::unique_ptr<FeedbackEffect> effect) {
    if (effect) {
        _effects.push_back(std::move(effect));
    }
}

HapticFeedbackEffect* FeedbackPlayer::HapticEffect(size_t index) {
    return index < _effects.size() ? dynamic_cast<HapticFeedbackEffect*>(_effects[index].get()) : nullptr;
}

void FeedbackPlayer::SetHapticsActive(bool active) {
    for (size_t i = 0; i < _effects.size(); ++i) {
        if (HapticFeedbackEffect* haptic = HapticEffect(i)) {
            haptic->SetActive(active);
        }
    }
}

void FeedbackPlayer::PlayFeedbacks() {
    // Counts calls, not effects: an empty list or switched-off haptics still adds one.
    ++_playCount;
    for (const std::unique_ptr<FeedbackEffect>& effect : _effects) {
        effect->Play();
    }
}

} // namespace engine
