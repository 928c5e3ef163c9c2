/*
 * Drives the noise gains of a virtual camera for a limited time. ShakeCamera sets full strength
 * and starts the timer; Update then lowers both gains in step with the time left. Awake has to
 * find the camera first, as without one the timer runs with no visible effect.
 */
#include "game/play/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Game::Scripts::Play {

void CameraShake::Declare(engine::TypeBuilder<CameraShake>& type) {
    PlimsettGame::Utilities::Singleton<CameraShake>::Declare(type);
    type.Operation<float>("ShakeFor", &CameraShake::ShakeFor);
}

void CameraShake::Awake() {
    Singleton<CameraShake>::Awake();
    // The base Awake may have marked this object for destruction, in which case it needs no
    // camera.
    if (!IsBeingDestroyed()) {
        _virtualCamera = GetGameObject().GetComponent<engine::VirtualCamera>();
    }
}

void CameraShake::ShakeCamera(float frequency, float intensity, float time) {
    if (engine::VirtualCamera* camera = _virtualCamera.Get()) {
        camera->SetNoiseAmplitudeGain(intensity);
        camera->SetNoiseFrequencyGain(frequency);
    }
    // Overwrites any shake in progress: the new one replaces it and strengths do not add up.
    _startingIntensity = intensity;
    _startingFrequency = frequency;
    _shakeTimer = time;
    _shakeTimerTotal = time;
}

void CameraShake::Update() {
    if (_shakeTimer <= 0.0f) {
        return;
    }
    _shakeTimer -= engine::Time::DeltaTime();
    // For intensity 2 over 0.5 s, after 0.1 s k is 1 - 0.4 / 0.5 = 0.2 and the gain 1.6. The last
    // frame usually takes the timer below zero; the clamp then makes the gains exactly 0 instead
    // of negative.
    const float k = engine::Mathf::Clamp01(1.0f - _shakeTimer / _shakeTimerTotal);
    if (engine::VirtualCamera* camera = _virtualCamera.Get()) {
        camera->SetNoiseAmplitudeGain(_startingIntensity * (1.0f - k));
        camera->SetNoiseFrequencyGain(_startingFrequency * (1.0f - k));
    }
}

} // namespace Game::Scripts::Play
