/*
 * Passes the authored pulse to the haptics service, which is looked up at each play and only while
 * the effect is active.
 */
#include "engine/services/HapticFeedbackEffect.h"

#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"

namespace engine {

void HapticFeedbackEffect::Play() {
    if (_active) {
        Services::Haptics().Play(_pattern, _fallbackToVibration);
    }
}

} // namespace engine
