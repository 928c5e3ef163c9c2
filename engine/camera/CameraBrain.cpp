/*
 * Puts the view of the chosen virtual camera on the brain's own transform and on the Camera beside
 * it. Each ShowFrame call gets the best camera; a change of camera starts a blend or cuts, and the
 * result goes through _output to Apply. During a blend the output mixes _blendFromState with the
 * target's current state. The registry must know the brain, so enabling adds it and disabling
 * removes it.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void CameraBrain::Declare(TypeBuilder<CameraBrain>& type) {
    type.Field("defaultBlendTime", &CameraBrain::_defaultBlendTime)
        .Field("blendEase", &CameraBrain::_blendEase)
        .Operation("SetDefaultBlendTime", &CameraBrain::SetDefaultBlendTime);
}

float CameraBrain::BlendProgress() const {
    // The duration test also guards the division below.
    if (!_blending || _blendDuration <= 0.0f) {
        return 1.0f;
    }
    return Mathf::Clamp01(_blendElapsed / _blendDuration);
}

void CameraBrain::OnEnable() {
    // A brain coming back cuts to whatever is best then, rather than blending from a stale view.
    _active.Reset();
    _hasOutput = false;
    _blending = false;
    _blendFrom.Reset();
    VirtualCameraRegistry::Get().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find()) {
        registry->RemoveBrain(*this);
    }
}

void CameraBrain::ShowFrame(VirtualCamera* best, float deltaTime) {
    VirtualCamera* const previous = _active.Get();
    if (best != previous) {
        // _hasOutput stays set when the cameras run out, so one that turns up later blends in from
        // the last view shown.
        if (_hasOutput && best != nullptr && _defaultBlendTime > 0.0f) {
            StartBlend(previous);
        } else {
            _blending = false;
            _blendFrom.Reset();
        }
        _active = best;
    } else if (_blending) {
        // Time is added only on frames after the switch, so the first frame of a blend has
        // progress 0 and still shows the old view.
        _blendElapsed += deltaTime;
    }
    if (best == nullptr) {
        // Nothing to show: the real camera stays where it was.
        _blending = false;
        _blendFrom.Reset();
        return;
    }

    const CameraState& target = best->State();
    if (_blending) {
        if (const VirtualCamera* from = _blendFrom.Get()) {
            // Copied each frame so that the old camera keeps moving during the blend; once it is
            // gone, the last copy stays in use.
            _blendFromState = from->State();
        }
        // Never divides by zero, because StartBlend is called only with a positive blend time.
        const float progress = _blendElapsed / _blendDuration;
        if (progress >= 1.0f) {
            _blending = false;
            _blendFrom.Reset();
            _output = target;
        } else {
            _output =
                CameraState::Lerp(_blendFromState, target, EvaluateCameraBlendEase(_blendEase, progress));
        }
    } else {
        _output = target;
    }
    _hasOutput = true;
    Apply();
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
    if (_blending || previous == nullptr) {
        // Interrupted blends and vanished cameras leave only the view on screen to start from.
        _blendFrom.Reset();
        // If a blend from A to B is cut short by C, starting at B would make the picture jump.
        _blendFromState = _output;
    } else {
        _blendFrom = previous;
        _blendFromState = previous->State();
    }
    _blending = true;
    _blendElapsed = 0.0f;
    // Copied, so a later change of the default does not alter a running blend.
    _blendDuration = _defaultBlendTime;
}

void CameraBrain::Apply() {
    Transform& own = GetTransform();
    own.SetPositionAndRotation(_output.FinalPosition(), _output.FinalRotation());
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(_output.fieldOfView);
    }
}

} // namespace engine
