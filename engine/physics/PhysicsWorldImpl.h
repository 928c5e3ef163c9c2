#pragma once

// The physics world's inner state over Bullet. Included only by this module's .cpp files.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTable.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <variant>
#include <vector>

namespace engine {

// A jump longer than this in one step is a teleport, not a flight: nothing is swept along it.
inline constexpr float MaxSweepDistance = 10.0f;

inline Vector3 SweepBetween(const Vector3& from, const Vector3& to) {
    const Vector3 sweep = to - from;
    return sweep.SqrMagnitude() > MaxSweepDistance * MaxSweepDistance ? Vector3::Zero() : sweep;
}

// What a Bullet object stands for; its user pointer.
struct ObjectTag {
    enum class Kind : uint8_t { Collider, Body };
    Kind kind = Kind::Collider;
    int slot = -1;
    bool trigger = false;
    bool simulated = false;
    int body = -1;         // pairs within one body never report
    void* owner = nullptr; // the ColliderRecord or BodyRecord that holds this tag
};

using ShapeStorage =
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ>;

struct ColliderRecord {
    // What the pair tests read first, together: the tag is where a Bullet object points.
    ObjectTag tag;
    bool changed = false;      // placement, shape or filter changed since the last step
    bool fresh = true;         // enabled since the last step: placed, not flown, so nothing is swept
    uint32_t generation = 1;   // rises when the collider is disabled or destroyed: its pairs end silently
    Aabb bounds;               // of `shape`
    Aabb sweptBounds;          // of the way from the last step's placement to `shape`
    WorldShape shape;          // now
    Vector3 stepStartPosition; // at the last physics step: fast movers sweep from here
    int layer = 0;

    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    bool enabled = false;
    Quaternion stepStartRotation;
    Vector3 lossyScale;
    Vector3 centre; // the collider's centre, in its object's space
    Aabb fat;       // what the broadphase holds; covers the next few steps of motion

    ShapeStorage storage;
    std::unique_ptr<btRigidBody> object; // used unless the collider is part of a simulated body

    int body = -1; // attached body slot
    bool inCompound = false;
    bool trigger = false;
    uint64_t stamp = ~0ull;
    const Transform* parent = nullptr;
    bool dirty = false;          // settings changed: re-read shape and flags
    bool moving = false;         // a solid collider carrying the velocity of its last move
    bool placementStale = false; // a trigger's Bullet object lags its shape until a cast needs it
    int ownIndex = -1;           // position in the list of colliders with their own object
    uint32_t filterGroup = 0;
    uint32_t filterMask = 0;
};

struct BodyRecord {
    Rigidbody* body = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    uint32_t generation = 1;
    bool enabled = false;
    bool simulated = false;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    ObjectTag tag;

    std::vector<int> colliders; // attached, enabled
    std::vector<int> children;  // compound child index -> collider slot
    std::vector<uint64_t> childStamps;
    Vector3 centerOfMass; // offset from the object's position, in its rotated frame
    btTransform detectFrom = btTransform::getIdentity(); // placement at the previous step's detection
    btTransform detectNow = btTransform::getIdentity();
    bool moved = false;
    bool fresh = true; // simulated or teleported since the last step: nothing is swept
    btVector3 velocityBefore{0.0f, 0.0f, 0.0f};
    uint64_t stamp = ~0ull;
    int layer = 0;
    bool compoundDirty = false;
    bool pending = false; // its mode changed: settled at the next step or when next asked about
    int simulatedIndex = -1;
    Aabb fat; // what the broadphase holds
    uint32_t filterGroup = 0;
    uint32_t filterMask = 0;
};

struct PendingEvent {
    enum class Type : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Type type = Type::TriggerEnter;
    uint32_t slotA = 0;
    uint32_t generationA = 0;
    uint32_t slotB = 0;
    uint32_t generationB = 0;
    ContactTable::Contact contact; // collision data
};

class PhysicsDispatcher final : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl& impl)
        : btCollisionDispatcher(configuration), world(impl) {}
    PhysicsWorld::Impl& world;
};

// Bullet's tree broadphase, minus its habit of moving proxies that sat still for two steps into
// its static tree: a flying collider refreshes its box only every few steps, and the move back and
// forth cost more than all the rest of its broadphase work.
class PhysicsBroadphase final : public btDbvtBroadphase {
public:
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
};

class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration,
                         PhysicsWorld::Impl& impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _impl(impl) {}

    // Only what moved goes to the broadphase, with room for its next steps.
    void updateAabbs() override;
    // Kinematic velocities come from the transforms' moves, set before the step.
    void saveKinematicState(btScalar /*timeStep*/) override {}
    // Islands over the simulated bodies alone, joined by their contacts: the default walks every
    // collision object and every broadphase pair twice a step.
    void calculateSimulationIslands() override;

    // A parked body keeps its place in the world but leaves the per-body loops of the step.
    void Suspend(btRigidBody& body) { m_nonStaticRigidBodies.remove(&body); }
    void Resume(btRigidBody& body) {
        if (m_nonStaticRigidBodies.findLinearSearch(&body) == m_nonStaticRigidBodies.size()) {
            m_nonStaticRigidBodies.push_back(&body);
        }
    }

private:
    PhysicsWorld::Impl& _impl;
};

// Trigger pairs are decided here; solid pairs go on to Bullet's contact generation.
void PhysicsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Colliders (PhysicsWorldColliders.cpp).
    void AddCollider(Collider& collider);
    void DisableCollider(ColliderRecord& record);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(ColliderRecord& record);
    ColliderRecord* RecordOf(const Collider& collider) const;
    void RefreshPlacement(ColliderRecord& record);
    void ApplyShape(ColliderRecord& record);
    void UpdateMode(ColliderRecord& record);
    void Attach(ColliderRecord& record);
    int FindBodyFor(const ColliderRecord& record) const;
    void SetOwnFilter(ColliderRecord& record, bool force);
    void MarkChanged(ColliderRecord& record);
    void UpdateOwnAabb(ColliderRecord& record);
    void UpdateSweptBounds(ColliderRecord& record);
    static Vector3 SweepOf(const ColliderRecord& record);
    void ParkProxy(btBroadphaseProxy* proxy, int slot, bool body);
    static void SetTightBounds(btBroadphaseProxy& proxy, const Aabb& bounds);
    btCollisionShape* ShapeOf(ColliderRecord& record);

    // Bodies (PhysicsWorldBodies.cpp).
    void AddBody(Rigidbody& body);
    void DisableBody(BodyRecord& record);
    void RemoveBody(Rigidbody& body);
    BodyRecord* RecordOf(const Rigidbody& body) const;
    void UpdateBodyMode(BodyRecord& record);
    void RequestBodyMode(BodyRecord& record);
    void ResolvePendingBodies();
    BodyRecord* Resolved(const Rigidbody& body);
    void Simulate(BodyRecord& record);
    void Park(BodyRecord& record);
    void RebuildCompound(BodyRecord& record);
    void ApplyBodySettings(BodyRecord& record);
    void SetBodyFilter(BodyRecord& record, bool force);
    void UpdateBodyAabb(BodyRecord& record, bool force);
    void ReattachBelow(GameObject& root);
    btTransform BodyFrame(const BodyRecord& record) const;
    void WriteBack(BodyRecord& record);

    // The step (PhysicsWorldStep.cpp).
    void Step(float deltaSeconds);
    void SyncColliders();
    void SyncBodies();
    void PrepareDetection(float deltaSeconds);
    void UpdateBroadphase();
    void FinishStep();

    // Trigger pairs (PhysicsWorldPairs.cpp).
    struct PairSide {
        int slot = -1;
        uint32_t generation = 0;
        WorldShape shape;
        Aabb bounds;
        Vector3 sweep;
        bool changed = false;
        int layer = 0;
    };
    void TestTriggerPair(const ObjectTag& a, const ObjectTag& b);
    PairSide OwnSide(int slot) const;
    PairSide ChildSide(const BodyRecord& body, int child) const;
    void EvaluatePair(const PairSide& first, const PairSide& second);
    void KeepIfInside(const ColliderRecord& a, const ColliderRecord& b);

    // Solid contacts and the events of a step (PhysicsWorldContacts.cpp).
    int ResolveCollider(const ObjectTag& tag, int childIndex) const;
    Vector3 VelocityOf(int colliderSlot) const;
    ColliderRecord* Live(uint32_t slot, uint32_t generation) const;
    void DeliverSide(const PendingEvent& event, bool sideA);
    void CollectSolidContacts();
    void SweepContacts();
    void DeliverEvents();

    // Queries (PhysicsWorldQueries.cpp).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    void SyncAll();
    void RefreshAllFilters();

    PhysicsSettings settings;

    btDefaultCollisionConfiguration configuration;
    PhysicsDispatcher dispatcher;
    PhysicsBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PhysicsDynamicsWorld world;
    PairFilter pairFilter;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<int> freeColliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<int> freeBodies;
    std::vector<int> own;       // enabled colliders using their own object
    std::vector<int> changed;   // own colliders changed since the last step
    std::vector<int> simulated; // simulated bodies
    std::vector<int> pendingBodies;
    std::vector<int> stalePlacements;
    ContactTable contacts;
    std::vector<PendingEvent> events;
    std::vector<ObjectId> receivers;
    std::vector<Collider*> colliderScratch;
    std::vector<int> slotScratch;
    uint32_t step = 0;
    float stepSeconds = 0.02f;
    bool stepping = false;
    bool delivering = false;
    int movedLastStep = 0;
};

// Conversions between the engine's math and Bullet's.
inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline const ObjectTag& TagOf(const btCollisionObject* object) {
    return *static_cast<const ObjectTag*>(object->getUserPointer());
}
inline const ColliderRecord& RecordOfTag(const ObjectTag& tag) {
    return *static_cast<const ColliderRecord*>(tag.owner);
}

} // namespace engine
