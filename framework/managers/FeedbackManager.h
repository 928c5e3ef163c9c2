#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/services/HapticPattern.h"
#include "framework/core/Singleton.h"
#include "framework/managers/HapticType.h"

namespace PlimsettGame::Managers {

// Haptic pulses for gameplay events: at most one per 0.1 s of game time, none while the player
// has haptics switched off. Requests inside the gap are dropped, never queued.
class FeedbackManager final : public Utilities::Singleton<FeedbackManager> {
public:
    // Devices without haptic patterns fall back to a plain vibration.
    bool isRegularVibrateDefault = true;

    void GenerateHaptic(HapticType type);

    void OnLevelSuccess();
    void OnLevelFail();
    void OnEnemyTakeDamage();
    void OnEnemyKill();
    void OnPlayerTakeDamage();
    // Kept for the panels' authored calls; it does nothing.
    void PlaySound();

    float LastHapticTime() const { return _lastHapticTime; }

    static void Declare(engine::TypeBuilder<FeedbackManager>& type);

private:
    void GenerateHaptic(engine::HapticPattern type);

    float _lastHapticTime = 0.0f;
    static constexpr float _hapticDelay = 0.1f;
};

} // namespace PlimsettGame::Managers
