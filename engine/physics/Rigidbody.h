#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Puts the colliders of its object and of its children under one body. A simulated body falls
// under gravity, is pushed by forces and by solid colliders and drives its transform; setting its
// transform moves it there. A kinematic body is moved only by its transform (by a tween, say):
// its colliders push simulated bodies and report contacts, and forces leave it alone. Either can
// become the other at any time; velocities set while kinematic apply once it is simulated.
class Rigidbody final : public Component {
public:
    static void Declare(TypeBuilder<Rigidbody>& type);

    ~Rigidbody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear and angular damping in 1/s: velocity shrinks by 1 / (1 + drag · step) every step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    RigidbodyConstraints Constraints() const {
        return static_cast<RigidbodyConstraints>(_constraints & FreezeAll);
    }
    void SetConstraints(RigidbodyConstraints constraints);

    // Units per second; radians per second about each world axis.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // The centre of its solid colliders, in world space; its own position without any.
    Vector3 WorldCenterOfMass() const;

    // Ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`: full strength at the centre, falling linearly to nothing at
    // `radius` and beyond (a radius of 0 pushes at full strength anywhere). The direction runs
    // from the centre, lowered by `upwardsModifier`, to the body's centre of mass; a body right at
    // the centre goes straight up.
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The physics world's slot for this body, kept while it is disabled; -1 before it was first
    // enabled and once it is destroyed.
    int PhysicsHandle() const { return _handle; }

private:
    friend class PhysicsWorld;

    void Unregister();
    void SettingsChanged();
    void CaptureVelocity();

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    int _constraints = RigidbodyConstraintsNone; // bits of RigidbodyConstraints, as authored
    Vector3 _velocity;
    Vector3 _angularVelocity;
    int _handle = -1;
};

} // namespace engine
