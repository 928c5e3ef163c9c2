#pragma once

#include "engine/services/FeedbackEffect.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class HapticFeedbackEffect;

// An authored list of effects played together, in list order.
class FeedbackPlayer {
public:
    // A null effect is ignored.
    void Add(std::unique_ptr<FeedbackEffect> effect);
    template <typename T, typename... Args>
    T& Emplace(Args&&... args) {
        auto effect = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *effect;
        Add(std::move(effect));
        return added;
    }

    size_t EffectCount() const { return _effects.size(); }
    FeedbackEffect& Effect(size_t index) { return *_effects[index]; }
    const FeedbackEffect& Effect(size_t index) const { return *_effects[index]; }
    // The entry's haptic effect, or null when it is another kind of effect.
    HapticFeedbackEffect* HapticEffect(size_t index);

    // Switches every haptic effect of the list on or off.
    void SetHapticsActive(bool active);
    void PlayFeedbacks();
    int PlayCount() const { return _playCount; }

private:
    std::vector<std::unique_ptr<FeedbackEffect>> _effects;
    int _playCount = 0;
};

} // namespace engine
