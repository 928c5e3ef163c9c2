#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

class Transform;
template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

// How the follow offset is turned before it is added to the follow target's position.
enum class CameraFollowBinding {
    WorldSpace,              // the offset is in world axes
    LockToTargetWithWorldUp, // the offset turns with the target's heading only
    LockToTarget,            // the offset turns with the target's full rotation
};
void DeclareEnum(EnumBuilder<CameraFollowBinding>& values);

// A view the brain on the real camera can show. The brain shows the enabled virtual camera of
// highest priority. Its follow body keeps the camera at the follow offset from the follow target,
// closing any gap over the damping time; its aim turns it toward the look-at target. Noise shakes
// the shown view without moving the camera's own transform.
class VirtualCamera final : public Component {
public:
    static void Declare(TypeBuilder<VirtualCamera>& type);

    int Priority() const { return _priority; }
    // Also makes this camera the latest among cameras of equal priority.
    void SetPriority(int priority);

    const Ref<Transform>& Follow() const { return _follow; }
    // A new target is taken up at once, without damping.
    void SetFollow(Ref<Transform> target);
    const Ref<Transform>& LookAt() const { return _lookAt; }
    void SetLookAt(Ref<Transform> target);

    const Vector3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const Vector3& offset) { _followOffset = offset; }
    CameraFollowBinding FollowBinding() const { return _followBinding; }
    void SetFollowBinding(CameraFollowBinding binding) { _followBinding = binding; }
    // Seconds the body takes to close nearly all (99 %) of a gap along each axis of the binding;
    // 0 keeps the camera exactly at the offset.
    const Vector3& FollowDamping() const { return _followDamping; }
    void SetFollowDamping(const Vector3& seconds);
    // The point aimed at, relative to the look-at target in the target's own axes.
    const Vector3& LookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const Vector3& offset) { _lookAtOffset = offset; }

    float FieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees);

    float NoiseAmplitudeGain() const { return _noiseAmplitudeGain; }
    void SetNoiseAmplitudeGain(float gain) { _noiseAmplitudeGain = gain; }
    float NoiseFrequencyGain() const { return _noiseFrequencyGain; }
    void SetNoiseFrequencyGain(float gain) { _noiseFrequencyGain = gain; }
    const NoiseProfile& Noise() const { return _noise; }
    void SetNoise(const NoiseProfile& profile) { _noise = profile; }

    // The view worked out this frame (after the late-update hooks), noise included.
    const CameraState& State() const { return _state; }
    // Moves the camera to its targets now, without damping.
    void SnapToTargets();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraRegistry;

    uint64_t Activation() const { return _activation; }
    void UpdateState(float deltaTime);
    void MoveToFollowTarget(float deltaTime, bool snap);
    void AimAtLookAtTarget();
    void Touch();

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset{0.0f, 0.0f, -10.0f};
    CameraFollowBinding _followBinding = CameraFollowBinding::LockToTargetWithWorldUp;
    Vector3 _followDamping{1.0f, 1.0f, 1.0f};
    Vector3 _lookAtOffset;
    float _fieldOfView = 60.0f;
    float _noiseAmplitudeGain = 0.0f;
    float _noiseFrequencyGain = 1.0f;
    NoiseProfile _noise = NoiseProfile::Default();

    CameraState _state;
    double _noiseTime = 0.0;
    uint64_t _activation = 0;
    bool _snapNext = true;
};

} // namespace engine
