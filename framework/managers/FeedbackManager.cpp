/*
 * Turns gameplay events into haptic pulses. Each event handler picks a strength and calls the
 * public GenerateHaptic, which converts it for the private overload; that one checks the player's
 * setting and the time gap before it plays anything. All events share one gap, so a light pulse
 * can hold back a stronger one just after it.
 */
#include "framework/managers/FeedbackManager.h"

#include "engine/core/Time.h"
#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"
#include "framework/managers/PersistManager.h"

namespace PlimsettGame::Managers {

namespace {
// Frame times add up in floating point; a gap that is meant to equal the delay may fall a hair short.
constexpr float GapTolerance = 1e-4f;
} // namespace

void FeedbackManager::Declare(engine::TypeBuilder<FeedbackManager>& type) {
    Utilities::Singleton<FeedbackManager>::Declare(type);
    type.Field("isRegularVibrateDefault", &FeedbackManager::isRegularVibrateDefault)
        .Operation<HapticType>("GenerateHaptic", &FeedbackManager::GenerateHaptic)
        .Operation("OnLevelSuccess", &FeedbackManager::OnLevelSuccess)
        .Operation("OnLevelFail", &FeedbackManager::OnLevelFail)
        .Operation("OnEnemyTakeDamage", &FeedbackManager::OnEnemyTakeDamage)
        .Operation("OnEnemyKill", &FeedbackManager::OnEnemyKill)
        .Operation("OnPlayerTakeDamage", &FeedbackManager::OnPlayerTakeDamage)
        .Operation("PlaySound", &FeedbackManager::PlaySound);
}

void FeedbackManager::GenerateHaptic(HapticType type) {
    // The cast keeps the number, so HapticType and engine::HapticPattern must give the same
    // meaning to the same values.
    GenerateHaptic(static_cast<engine::HapticPattern>(type));
}

void FeedbackManager::GenerateHaptic(engine::HapticPattern type) {
    if (!PersistManager::Instance()->HapticsEnabled()) {
        return;
    }
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    // After a pulse at 1.0 s, a request at 1.05 s is dropped, while one at 1.09995 s passes thanks
    // to the tolerance.
    if (now - _lastHapticTime + GapTolerance < _hapticDelay) {
        return;
    }
    // Moved only when a pulse is played, so dropped requests do not lengthen the wait.
    _lastHapticTime = now;
    engine::Services::Haptics().Play(type, isRegularVibrateDefault);
}

void FeedbackManager::OnLevelSuccess() {
    GenerateHaptic(HapticType::Success);
}

void FeedbackManager::OnLevelFail() {
    GenerateHaptic(HapticType::Failure);
}

void FeedbackManager::OnEnemyTakeDamage() {
    GenerateHaptic(HapticType::LightImpact);
}

void FeedbackManager::OnEnemyKill() {
    GenerateHaptic(HapticType::MediumImpact);
}

void FeedbackManager::OnPlayerTakeDamage() {
    GenerateHaptic(HapticType::MediumImpact);
}

void FeedbackManager::PlaySound() {}

} // namespace PlimsettGame::Managers
