/*
 * Mixes two camera views part by part, then turns the result towards the mixed target if both have
 * one.
 */
#include "engine/camera/CameraState.h"

#include "engine/core/Mathf.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    t = Mathf::Clamp01(t);
    CameraState mixed;
    mixed.position = Vector3::LerpUnclamped(from.position, to.position, t);
    mixed.rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
    mixed.fieldOfView = Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, t);
    mixed.positionNoise = Vector3::LerpUnclamped(from.positionNoise, to.positionNoise, t);
    mixed.rotationNoise = Quaternion::Slerp(from.rotationNoise, to.rotationNoise, t);
    if (from.hasLookAt && to.hasLookAt) {
        mixed.hasLookAt = true;
        mixed.lookAt = Vector3::LerpUnclamped(from.lookAt, to.lookAt, t);
        const Vector3 direction = mixed.lookAt - mixed.position;
        // With the target practically at the camera there is no direction to look in, so the mixed
        // rotation stays.
        if (direction.SqrMagnitude() > 1e-8f) {
            // Taking up from the mixed rotation carries any roll through the blend.
            mixed.rotation = Quaternion::LookRotation(direction, mixed.rotation * Vector3::Up());
        }
    }
    return mixed;
}

} // namespace engine
