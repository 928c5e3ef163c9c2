#pragma once

#include "engine/services/FeedbackEffect.h"
#include "engine/services/HapticPattern.h"

namespace engine {

// A haptic pulse inside a feedback player; switched off, it plays nothing.
class HapticFeedbackEffect final : public FeedbackEffect {
public:
    explicit HapticFeedbackEffect(HapticPattern pattern, bool fallbackToVibration = true)
        : _pattern(pattern), _fallbackToVibration(fallbackToVibration) {}

    // Sends the pulse to the registered haptics service when active.
    void Play() override;

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    HapticPattern Pattern() const { return _pattern; }
    bool FallbackToVibration() const { return _fallbackToVibration; }

private:
    HapticPattern _pattern;
    bool _fallbackToVibration;
    bool _active = true;
};

} // namespace engine
