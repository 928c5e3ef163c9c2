#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// One view the real camera can show: where it stands, where it looks and how wide. Noise is kept
// apart from the settled view so that blends mix settled views and shakes separately.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f; // vertical, degrees
    // The point the view is aimed at, when it is aimed at one.
    bool hasLookAt = false;
    Vector3 lookAt;
    // Shake on top of the settled view, in the view's own axes (position) and as a turn after it.
    Vector3 positionNoise;
    Quaternion rotationNoise;

    Vector3 FinalPosition() const { return position + rotation * positionNoise; }
    Quaternion FinalRotation() const { return rotation * rotationNoise; }

    // Mixes two views with weight t of `to` (0 gives `from`). When both aim at a point, the mix
    // aims at the mixed point, so a target both views look at stays in sight through the blend.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

} // namespace engine
