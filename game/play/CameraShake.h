#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

namespace Game::Scripts::Play {

// Shakes the virtual camera on its own object for a while, fading linearly to still.
class CameraShake final : public PlimsettGame::Utilities::Singleton<CameraShake> {
public:
    void Awake() override;
    void Update() override;

    void ShakeCamera(float frequency, float intensity, float time);
    // For authored callbacks, which pass one argument: frequency 1 and intensity 1 over `time`.
    void ShakeFor(float time) { ShakeCamera(1.0f, 1.0f, time); }

    float ShakeTimer() const { return _shakeTimer; }

    static void Declare(engine::TypeBuilder<CameraShake>& type);

private:
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    float _shakeTimer = 0.0f;
    float _shakeTimerTotal = 0.0f;
    float _startingIntensity = 0.0f;
    float _startingFrequency = 0.0f;
};

} // namespace Game::Scripts::Play
