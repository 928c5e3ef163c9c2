#pragma once

#include "engine/camera/CameraBlendEase.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class VirtualCamera;
template <typename T>
class TypeBuilder;

// Sits on the real camera and shows the enabled virtual camera of highest priority (among equals
// the one enabled or given its priority last). When the choice changes it blends from the view it
// showed to the new camera over the default blend time, or cuts when that time is 0; a change
// during a blend starts a new blend from the blended view of that moment. It only moves its own
// transform and sets the field of view of the camera beside it, so it needs no renderer.
class CameraBrain final : public Component {
public:
    static void Declare(TypeBuilder<CameraBrain>& type);

    // Seconds of scaled time a switch blends over; 0 or less cuts. The time in effect when the
    // brain sees the switch (after the late-update hooks of that frame) is the one used.
    float DefaultBlendTime() const { return _defaultBlendTime; }
    void SetDefaultBlendTime(float seconds) { _defaultBlendTime = seconds; }
    CameraBlendEase BlendEase() const { return _blendEase; }
    void SetBlendEase(CameraBlendEase ease) { _blendEase = ease; }

    // The camera shown, or being blended to; nullptr before the first frame or with no camera.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 at the start of the current blend, 1 when it is done (and 1 when not blending).
    float BlendProgress() const;
    // The view applied last.
    const CameraState& CurrentState() const { return _output; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraRegistry;

    void ShowFrame(VirtualCamera* best, float deltaTime);
    void StartBlend(VirtualCamera* previous);
    void Apply();

    float _defaultBlendTime = 2.0f;
    CameraBlendEase _blendEase = CameraBlendEase::EaseInOut;

    Ref<VirtualCamera> _active;
    CameraState _output;
    bool _hasOutput = false;
    bool _blending = false;
    // The view blended from: a live camera while it lives, else the view frozen when the blend began.
    Ref<VirtualCamera> _blendFrom;
    CameraState _blendFromState;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
};

} // namespace engine
