/*
 * Holds a body's settings and velocities and passes changes on to the physics world while the body
 * has a slot there. Without a slot the setters only store values. While the body is simulated its
 * velocity is read from the world, so CaptureVelocity copies it back before the body is switched,
 * disabled or removed. OnEnable adds the body to the world, and Unregister ends that, from
 * OnDestroy or from the destructor.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps the mass above zero, which Bullet takes to mean a body that cannot be moved.
constexpr float MinimumMass = 1e-7f;

// Null for a body without a slot and when the world service is not there, so callers need a single
// check for both.
PhysicsWorld* WorldOf(int handle) {
    return handle >= 0 ? Runtime::Get().FindService<PhysicsWorld>() : nullptr;
}
} // namespace

void Rigidbody::Declare(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Operation("WakeUp", &Rigidbody::WakeUp)
        .Operation("Sleep", &Rigidbody::Sleep);
}

// Does nothing more if OnDestroy has run, because the handle is -1 by then.
Rigidbody::~Rigidbody() {
    Unregister();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    if (PhysicsWorld* world = WorldOf(_handle)) {
        // Keep the simulated velocity so that a body made kinematic and back carries on.
        CaptureVelocity();
        // Set after the velocity is captured, because Velocity returns the stored value as soon as
        // the flag is on, and before the world is told, so that it finds the new mode.
        _isKinematic = isKinematic;
        world->BodyModeChanged(*this);
        return;
    }
    _isKinematic = isKinematic;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity != useGravity) {
        _useGravity = useGravity;
        SettingsChanged();
    }
}

void Rigidbody::SetMass(float mass) {
    // A mass of -5 becomes 1e-7, while NaN and infinity become 1.
    const float clamped = std::max(MinimumMass, std::isfinite(mass) ? mass : 1.0f);
    if (_mass != clamped) {
        _mass = clamped;
        SettingsChanged();
    }
}

void Rigidbody::SetDrag(float drag) {
    // The order of the arguments matters: with 0 first, std::max gives 0 for a NaN drag as well.
    const float clamped = std::max(0.0f, drag);
    if (_drag != clamped) {
        _drag = clamped;
        SettingsChanged();
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    const float clamped = std::max(0.0f, angularDrag);
    if (_angularDrag != clamped) {
        _angularDrag = clamped;
        SettingsChanged();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits that are not part of FreezeAll, so they cannot make equal constraints look
    // different.
    const int masked = constraints & FreezeAll;
    if (_constraints != masked) {
        _constraints = masked;
        SettingsChanged();
    }
}

Vector3 Rigidbody::Velocity() const {
    const PhysicsWorld* world = WorldOf(_handle);
    return world != nullptr && !_isKinematic ? world->BodyVelocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Stored even while kinematic or without a slot, so the value is not lost when there is no
    // simulated body to take it.
    _velocity = velocity;
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->SetBodyVelocity(*this, velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    const PhysicsWorld* world = WorldOf(_handle);
    return world != nullptr && !_isKinematic ? world->BodyAngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->SetBodyAngularVelocity(*this, angularVelocity);
    }
}

// Unlike the velocities, this asks the world for kinematic bodies too.
Vector3 Rigidbody::WorldCenterOfMass() const {
    const PhysicsWorld* world = WorldOf(_handle);
    return world != nullptr ? world->BodyCenterOfMass(*this) : GetTransform().Position();
}

// A force on a kinematic or unregistered body is dropped, not saved for later.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->AddBodyForce(*this, force, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->AddBodyTorque(*this, torque, mode);
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (WorldOf(_handle) == nullptr || _isKinematic) {
        return;
    }
    const Vector3 centre = WorldCenterOfMass();
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // Falls off in a straight line: at distance 4 of radius 10 the factor is 0.6, so a force of
    // 100 pushes with 60. A radius of 0 or less has no limit and no falloff.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the falloff keeps the real distance. A body 3
    // units to the side with a modifier of 4 gives (3, 4, 0), so it is pushed along (0.6, 0.8, 0).
    const Vector3 away = centre - (position - Vector3::Up() * upwardsModifier);
    const float length = away.Magnitude();
    // Too short a vector has no usable direction and would divide by nearly zero.
    const Vector3 direction = length > 1e-6f ? away / length : Vector3::Up();
    AddForce(direction * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* world = WorldOf(_handle);
    return world != nullptr && !_isKinematic && world->BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->SetBodySleeping(*this, false);
    }
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* world = WorldOf(_handle); world != nullptr && !_isKinematic) {
        world->SetBodySleeping(*this, true);
    }
}

void Rigidbody::OnEnable() {
    Runtime::Get().Service<PhysicsWorld>().AddBody(*this);
}

// The velocity is read before the world disables the body. The handle is left alone, so the slot
// stays with this body.
void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = WorldOf(_handle)) {
        CaptureVelocity();
        world->DisableBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    Unregister();
}

// Can be called repeatedly. The handle is reset even when the world has gone first, and later
// calls then stop at the check.
void Rigidbody::Unregister() {
    if (_handle < 0) {
        return;
    }
    if (PhysicsWorld* world = Runtime::Get().FindService<PhysicsWorld>()) {
        CaptureVelocity();
        world->RemoveBody(*this);
    }
    _handle = -1;
}

void Rigidbody::CaptureVelocity() {
    const PhysicsWorld* world = WorldOf(_handle);
    // Only a simulated body has a velocity worth copying; otherwise the stored values stay as they
    // were set.
    if (world != nullptr && world->BodySimulated(*this)) {
        _velocity = world->BodyVelocity(*this);
        _angularVelocity = world->BodyAngularVelocity(*this);
    }
}

void Rigidbody::SettingsChanged() {
    if (PhysicsWorld* world = WorldOf(_handle)) {
        world->BodySettingsChanged(*this);
    }
}

} // namespace engine
