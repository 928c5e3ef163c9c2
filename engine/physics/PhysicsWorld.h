#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <memory>

namespace engine {

class Collider;
class Rigidbody;

// The physics module's runtime service: the simulated world, its colliders and bodies, and the
// physics step that runs inside every fixed step. Components and Physics talk to it; game code
// uses Physics, LayerMask, the colliders and Rigidbody.
//
// Each step: colliders take up their transforms' placements, simulated bodies move, their
// transforms follow, and then the contacts that began or ended are delivered, on this thread,
// to the components of both objects (and of the objects holding their bodies).
class PhysicsWorld final : public RuntimeService {
public:
    struct Stats {
        int colliders = 0; // enabled
        int simulatedBodies = 0;
        int broadphasePairs = 0;
        int contacts = 0; // pairs now touching or overlapping
        int collidersMovedLastStep = 0;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& Settings() const;
    bool SetLayerName(int layer, std::string name);
    void SetLayersCollide(int a, int b, bool collide);
    void SetGravity(const Vector3& gravity);
    void SetQueriesHitTriggers(bool hit);

    // One physics step of `deltaSeconds`; the runtime calls it inside every fixed step.
    void Step(float deltaSeconds);
    void SyncTransforms();
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    Stats GetStats() const;

    // For the colliders.
    void AddCollider(Collider& collider);
    void DisableCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    Rigidbody* AttachedBody(const Collider& collider) const;

    // For the bodies.
    void AddBody(Rigidbody& body);
    void DisableBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyModeChanged(Rigidbody& body);
    // Simulated now, without settling a pending change of mode.
    bool BodySimulated(const Rigidbody& body) const;
    void BodySettingsChanged(Rigidbody& body);
    Vector3 BodyVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity);
    Vector3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity);
    Vector3 BodyCenterOfMass(const Rigidbody& body) const;
    void AddBodyForce(Rigidbody& body, const Vector3& force, ForceMode mode);
    void AddBodyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode);
    bool BodySleeping(const Rigidbody& body) const;
    void SetBodySleeping(Rigidbody& body, bool sleeping);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    Runtime::SystemId _system = 0;
};

} // namespace engine
