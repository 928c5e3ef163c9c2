/*
 * Works out the view of one virtual camera: it moves the object to follow a target, turns it to a
 * look-at target, and records the outcome in _state for a brain to show. UpdateState does this in
 * a fixed order and adds the shake last. _snapNext carries a request to skip the damping over to
 * the next update. Enabling the camera or setting its priority takes a new activation number from
 * the registry.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The share of a gap closed in `deltaTime` when nearly all of it (99 %) closes in `damping` seconds.
// Frame-rate independent: two half frames close as much as one whole frame.
float ClosedFraction(float damping, float deltaTime) {
    // Tested before the time, so an undamped axis closes its gap even in an update of zero
    // seconds.
    if (damping <= 0.0f) {
        return 1.0f;
    }
    if (deltaTime <= 0.0f) {
        return 0.0f;
    }
    constexpr float kLogOfResidual = 4.6051702f; // -ln(0.01)
    // With a damping of 1 second, half a second closes 90 % of the gap. The next half closes 90 %
    // of the rest, which makes the promised 99 %.
    return 1.0f - std::exp(-kLogOfResidual * deltaTime / damping);
}

// Gives the axes in which the follow offset and the damping are measured.
Quaternion BindingRotation(CameraFollowBinding binding, const Transform& target) {
    switch (binding) {
    case CameraFollowBinding::WorldSpace:
        return Quaternion::Identity();
    case CameraFollowBinding::LockToTargetWithWorldUp:
        // Only the heading is kept, so a target that pitches or rolls does not swing the camera
        // with it.
        return Quaternion::Euler(0.0f, target.EulerAngles().y, 0.0f);
    case CameraFollowBinding::LockToTarget:
        return target.Rotation();
    }
    return Quaternion::Identity();
}

} // namespace

void DeclareEnum(EnumBuilder<CameraFollowBinding>& values) {
    values.Value("WorldSpace", CameraFollowBinding::WorldSpace)
        .Value("LockToTargetWithWorldUp", CameraFollowBinding::LockToTargetWithWorldUp)
        .Value("LockToTarget", CameraFollowBinding::LockToTarget);
}

void VirtualCamera::Declare(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::_priority)
        .Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("followBinding", &VirtualCamera::_followBinding)
        .Field("followDamping", &VirtualCamera::_followDamping)
        .Field("lookAtOffset", &VirtualCamera::_lookAtOffset)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("noiseAmplitudeGain", &VirtualCamera::_noiseAmplitudeGain)
        .Field("noiseFrequencyGain", &VirtualCamera::_noiseFrequencyGain)
        .Field("noise", &VirtualCamera::_noise)
        .Operation("SetPriority", &VirtualCamera::SetPriority)
        .Operation("SetNoiseAmplitudeGain", &VirtualCamera::SetNoiseAmplitudeGain)
        .Operation("SetNoiseFrequencyGain", &VirtualCamera::SetNoiseFrequencyGain)
        .Operation("SnapToTargets", &VirtualCamera::SnapToTargets);
}

void VirtualCamera::SetPriority(int priority) {
    _priority = priority;
    // Done even when the number is unchanged, which makes this camera the newest among equals.
    Touch();
}

void VirtualCamera::SetFollow(Ref<Transform> target) {
    // A new target is jumped to on the next update instead of being glided to; setting the same
    // one again keeps the damping running.
    if (!(target == _follow)) {
        _snapNext = true;
    }
    _follow = target;
}

void VirtualCamera::SetLookAt(Ref<Transform> target) {
    _lookAt = target;
}

void VirtualCamera::SetFollowDamping(const Vector3& seconds) {
    // Negative times become 0, which means no damping on that axis.
    _followDamping = Vector3::Max(seconds, Vector3::Zero());
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // A view narrower than a degree or wider than a half turn has no usable projection.
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

// The state is correct at once, with no noise time passing. UpdateState clears the flag, so it is
// set again: targets that still move before the next update are then jumped to as well.
void VirtualCamera::SnapToTargets() {
    _snapNext = true;
    UpdateState(0.0f);
    _snapNext = true;
}

void VirtualCamera::OnEnable() {
    Touch();
    VirtualCameraRegistry::Get().AddCamera(*this);
    // Until the next frame's update the view is the placement it was enabled in.
    SnapToTargets();
}

void VirtualCamera::OnDisable() {
    if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find()) {
        registry->RemoveCamera(*this);
    }
}

void VirtualCamera::Touch() {
    _activation = VirtualCameraRegistry::Get().NextActivation();
}

void VirtualCamera::UpdateState(float deltaTime) {
    // The position comes first because the aim is taken from where the camera ends up.
    MoveToFollowTarget(deltaTime, _snapNext);
    _snapNext = false;
    AimAtLookAtTarget();

    // Read back from the transform, so a camera without targets shows the placement it was given.
    const Transform& own = GetTransform();
    _state.position = own.Position();
    _state.rotation = own.Rotation();
    _state.fieldOfView = std::clamp(_fieldOfView, 1.0f, 179.0f); // authored values skip the setter
    const Transform* lookAt = _lookAt.Get();
    _state.hasLookAt = lookAt != nullptr;
    if (lookAt != nullptr) {
        _state.lookAt = lookAt->Position() + lookAt->Rotation() * _lookAtOffset;
    }

    // Scaled frame time drives the noise, so a paused game holds the shake still.
    _noiseTime += static_cast<double>(deltaTime) * static_cast<double>(_noiseFrequencyGain);
    Vector3 rotationDegrees;
    // The shake goes into the state and not into the transform; otherwise the next update would
    // damp from a shaken position.
    _noise.Evaluate(_noiseTime, _noiseAmplitudeGain, _state.positionNoise, rotationDegrees);
    _state.rotationNoise = Quaternion::Euler(rotationDegrees);
}

void VirtualCamera::MoveToFollowTarget(float deltaTime, bool snap) {
    const Transform* target = _follow.Get();
    if (target == nullptr) {
        return;
    }
    Transform& own = GetTransform();
    const Quaternion binding = BindingRotation(_followBinding, *target);
    // In world space, a target at (10, 0, 0) with offset (0, 2, -5) puts the camera at (10, 2,
    // -5).
    const Vector3 desired = target->Position() + binding * _followOffset;
    if (snap) {
        own.SetPosition(desired);
        return;
    }
    const Vector3 current = own.Position();
    // The gap is turned into the binding's axes so that each damping value acts along its own one,
    // and turned back before the move.
    Vector3 gap = Quaternion::Inverse(binding) * (desired - current);
    for (int axis = 0; axis < 3; ++axis) {
        gap[axis] *= ClosedFraction(_followDamping[axis], deltaTime);
    }
    own.SetPosition(current + binding * gap);
}

void VirtualCamera::AimAtLookAtTarget() {
    const Transform* target = _lookAt.Get();
    if (target == nullptr) {
        return;
    }
    Transform& own = GetTransform();
    // UpdateState computes _state.lookAt the same way. The two must stay alike, or a blend would
    // aim at another point than the camera does.
    const Vector3 aim = target->Position() + target->Rotation() * _lookAtOffset;
    const Vector3 direction = aim - own.Position();
    // With the target practically at the camera there is no direction, so the last rotation is
    // kept.
    if (direction.SqrMagnitude() > 1e-8f) {
        own.SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
    }
}

} // namespace engine
