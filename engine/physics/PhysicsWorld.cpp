/*
 * Joins the engine's physics service to Bullet: it builds and tears down the dynamics world,
 * replaces some of Bullet's own passes, and forwards requests from colliders and bodies to Impl.
 * Requests look up a component's record first, and where there is none they do nothing or answer
 * from the component itself. Requests that read or change motion go through Resolved, which
 * settles pending mode changes first, so a body enabled a moment ago already counts as simulated.
 * The island pass and the gravity change both walk Impl's simulated list, which therefore has to
 * match the bodies Bullet is moving.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::Impl::Impl()
    : dispatcher(&configuration, *this), world(&dispatcher, &broadphase, &solver, &configuration, *this) {
    // Sphere-box pairs otherwise go through general GJK.
    boxSphere.m_swapped = true;
    // The dispatcher looks up an algorithm by the first and second shape type, so both orders need
    // an entry; the box-first one uses the creator marked as swapped.
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    // Setting a callback replaces Bullet's default group and mask test, which is why PairFilter
    // does that test itself.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&PhysicsNearCallback);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBullet(settings.Gravity()));
    // Starting capacities, not limits: the lists still grow past them, at the price of a
    // reallocation.
    colliders.reserve(1024);
    bodies.reserve(128);
    own.reserve(1024);
    changed.reserve(1024);
    simulated.reserve(128);
    events.reserve(256);
    receivers.reserve(32);
    colliderScratch.reserve(32);
    slotScratch.reserve(32);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of every object before the objects go.
    for (auto& record : colliders) {
        if (record && record->object) {
            world.removeCollisionObject(record->object.get());
        }
    }
    for (auto& record : bodies) {
        // A body that has stayed kinematic since it was added has a record but no Bullet object to
        // remove.
        if (record && record->rigid) {
            world.removeRigidBody(record->rigid.get());
        }
    }
}

// Bullet calls this during its step; Impl refreshes the boxes instead of Bullet walking its whole
// object array.
void PhysicsDynamicsWorld::updateAabbs() {
    _impl.UpdateBroadphase();
}

// Tends the first tree and removes stale pairs, but searches for no new ones: those come from
// inserting a proxy or updating its box.
void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The work grows with the tree, and the added 1 keeps small trees tended: 250 leaves at an
    // m_dupdates of 4 give 1 + 1000 / 100 = 11 passes.
    m_sets[0].optimizeIncremental(1 + (m_sets[0].m_leaves * m_dupdates) / 100);
    // Drop a share of the pairs whose boxes no longer meet, as Bullet's own pass does.
    if (m_needcleanup) {
        btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
        if (pairs.size() > 0) {
            // A percentage of the pairs, but no fewer than m_newpairs and no more than exist: 200
            // pairs at an m_cupdates of 10 give 20 checks. m_cid carries on where the last pass
            // stopped, so later passes reach the rest.
            int checks = btMin(pairs.size(), btMax<int>(m_newpairs, (pairs.size() * m_cupdates) / 100));
            for (int i = 0; i < checks; ++i) {
                btBroadphasePair& pair = pairs[(m_cid + i) % pairs.size()];
                auto* a = static_cast<btDbvtProxy*>(pair.m_pProxy0);
                auto* b = static_cast<btDbvtProxy*>(pair.m_pProxy1);
                if (!Intersect(a->leaf->volume, b->leaf->volume)) {
                    m_paircache->removeOverlappingPair(a, b, dispatcher);
                    // Removal moves the last pair into this place, so the same index is looked at
                    // again. Lowering checks along with the array's size keeps it from exceeding
                    // that size, so the modulo above cannot divide by zero even when the last pair
                    // goes.
                    --checks;
                    --i;
                }
            }
            m_cid = pairs.size() > 0 ? (m_cid + checks) % pairs.size() : 0;
        }
    }
    ++m_pid;
    m_newpairs = 1;
    m_needcleanup = false;
}

// Groups simulated bodies that touch, directly or through others, so that they are solved and put
// to sleep together. Tags start as positions in the simulated list and end as the root of the
// body's group: with three bodies and a contact between 0 and 1, those two share a root and 2
// keeps its own.
void PhysicsDynamicsWorld::calculateSimulationIslands() {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    btUnionFind& unions = islands.getUnionFind();
    const std::vector<int>& simulated = _impl.simulated;
    int index = 0;
    for (const int slot : simulated) {
        btRigidBody& body = *_impl.bodies[static_cast<size_t>(slot)]->rigid;
        body.setIslandTag(index++);
        body.setCompanionId(-1);
        body.setHitFraction(1.0f);
    }
    // Gives the union-find one single-member group per body; the tags set above index into it, so
    // they must run from 0 without gaps.
    islands.initUnionFind(index);
    auto join = [&unions](const btPersistentManifold& manifold) {
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        // Static and kinematic objects do not merge, so two piles on one floor stay separate
        // islands. The test also keeps out parked bodies, whose tag of -1 is no valid index.
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) {
            unions.unite(a->getIslandTag(), b->getIslandTag());
        }
    };
    const int manifolds = getDispatcher()->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        join(*getDispatcher()->getManifoldByIndexInternal(i));
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        join(*m_predictiveManifolds[i]);
    }
    index = 0;
    for (const int slot : simulated) {
        btRigidBody& body = *_impl.bodies[static_cast<size_t>(slot)]->rigid;
        body.setIslandTag(unions.find(index));
        // Bullet's island code later reads m_sz as the body's position in the world's object
        // array. Uniting uses the same field as a group size, so this may be written only once the
        // joins are done.
        unions.getElement(index).m_sz = body.getWorldArrayIndex();
        body.setCompanionId(-1);
        ++index;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both sides must accept each other: an object on layer 3 has group 8, and the other's mask
    // needs that bit, and the reverse. A proxy with group and mask 0 therefore pairs with nothing.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    const ObjectTag& a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag& b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Parts of one body do not collide with each other. A negative slot means no body, so two
    // unattached colliders are not mistaken for parts of the same one.
    if (a.body >= 0 && a.body == b.body) {
        return false;
    }
    // Two unsimulated solid colliders have nothing to report to each other.
    return a.trigger || b.trigger || a.simulated || b.simulated;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    _system = Runtime::Get().AddSystem(FramePhase::PhysicsStep, 0, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The registered callback captures this, so it has to go before _impl is destroyed.
    Runtime::Get().RemoveSystem(_system);
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return _impl->settings;
}

bool PhysicsWorld::SetLayerName(int layer, std::string name) {
    return _impl->settings.SetLayerName(layer, std::move(name));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (_impl->settings.LayersCollide(a, b) == collide) {
        return;
    }
    // The settings change first because the filters are worked out from them. An unchanged value
    // has already returned, which spares rebuilding the filters.
    _impl->settings.SetLayersCollide(a, b, collide);
    _impl->RefreshAllFilters();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->settings.SetGravity(gravity);
    _impl->world.setGravity(ToBullet(gravity));
    // Simulated bodies are flagged to ignore Bullet's world gravity, so each takes the new value
    // through its own settings, which also wakes it. Other bodies pick it up when Simulate
    // rebuilds them.
    for (const int slot : _impl->simulated) {
        _impl->ApplyBodySettings(*_impl->bodies[static_cast<size_t>(slot)]);
    }
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    _impl->settings.SetQueriesHitTriggers(hit);
}

void PhysicsWorld::Step(float deltaSeconds) {
    _impl->Step(deltaSeconds);
}

void PhysicsWorld::SyncTransforms() {
    _impl->SyncAll();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
    Stats stats;
    for (const auto& record : _impl->colliders) {
        stats.colliders += record && record->enabled ? 1 : 0;
    }
    stats.simulatedBodies = static_cast<int>(_impl->simulated.size());
    stats.broadphasePairs = _impl->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    stats.contacts = static_cast<int>(_impl->contacts.Size());
    stats.collidersMovedLastStep = _impl->movedLastStep;
    return stats;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    _impl->AddCollider(collider);
}

void PhysicsWorld::DisableCollider(Collider& collider) {
    if (ColliderRecord* record = _impl->RecordOf(collider)) {
        _impl->DisableCollider(*record);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    _impl->RemoveCollider(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (ColliderRecord* record = _impl->RecordOf(collider); record != nullptr && record->enabled) {
        _impl->ColliderChanged(*record);
    }
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    const ColliderRecord* record = _impl->RecordOf(collider);
    // A collider's body is held as a slot in bodies, and a negative slot means that it has none.
    if (record == nullptr || !record->enabled || record->body < 0) {
        return nullptr;
    }
    return _impl->bodies[static_cast<size_t>(record->body)]->body;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    _impl->AddBody(body);
}

void PhysicsWorld::DisableBody(Rigidbody& body) {
    if (BodyRecord* record = _impl->RecordOf(body)) {
        _impl->DisableBody(*record);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    _impl->RemoveBody(body);
}

void PhysicsWorld::BodyModeChanged(Rigidbody& body) {
    // The change is only queued here; it takes effect when the pending bodies are next resolved.
    if (BodyRecord* record = _impl->RecordOf(body); record != nullptr && record->enabled) {
        _impl->RequestBodyMode(*record);
    }
}

bool PhysicsWorld::BodySimulated(const Rigidbody& body) const {
    const BodyRecord* record = _impl->RecordOf(body);
    return record != nullptr && record->simulated;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    // A body that is not simulated needs nothing now, since Simulate applies the current settings
    // when it starts.
    if (BodyRecord* record = _impl->RecordOf(body); record != nullptr && record->simulated) {
        _impl->ApplyBodySettings(*record);
    }
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
    const BodyRecord* record = _impl->Resolved(body);
    // Outside simulation the answer is the stored velocity, the same value that Simulate hands to
    // Bullet.
    return record != nullptr && record->simulated ? FromBullet(record->rigid->getLinearVelocity())
                                                  : body._velocity;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, const Vector3& velocity) {
    if (BodyRecord* record = _impl->Resolved(body); record != nullptr && record->simulated) {
        record->rigid->setLinearVelocity(ToBullet(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this it would
        // stay where it is.
        record->rigid->activate(true);
    }
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& body) const {
    const BodyRecord* record = _impl->Resolved(body);
    return record != nullptr && record->simulated ? FromBullet(record->rigid->getAngularVelocity())
                                                  : body._angularVelocity;
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) {
    if (BodyRecord* record = _impl->Resolved(body); record != nullptr && record->simulated) {
        record->rigid->setAngularVelocity(ToBullet(angularVelocity));
        record->rigid->activate(true);
    }
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody& body) const {
    const BodyRecord* record = _impl->Resolved(body);
    if (record == nullptr || !record->simulated) {
        return body.GetTransform().Position();
    }
    // Bullet places a rigid body by its centre of mass, so this origin can differ from the
    // transform's position.
    return FromBullet(record->rigid->getWorldTransform().getOrigin());
}

void PhysicsWorld::AddBodyForce(Rigidbody& body, const Vector3& force, ForceMode mode) {
    BodyRecord* record = _impl->Resolved(body);
    if (record == nullptr || !record->simulated) {
        return;
    }
    btRigidBody& rigid = *record->rigid;
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplies by the mass, so that bodies of any mass speed up alike: an acceleration of 2
        // on a mass of 4 becomes 2 / 0.25 = 8. The divisor is above zero because ApplyBodySettings
        // does not let the mass reach zero.
        rigid.applyCentralForce(f / rigid.getInvMass());
        break;
    case ForceMode::Impulse:
        rigid.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Writing the velocity directly bypasses the linear factor that Bullet applies to
        // impulses, so it is multiplied in here to keep frozen axes still.
        rigid.setLinearVelocity(rigid.getLinearVelocity() + f * rigid.getLinearFactor());
        break;
    }
    rigid.activate(true);
}

void PhysicsWorld::AddBodyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
    BodyRecord* record = _impl->Resolved(body);
    if (record == nullptr || !record->simulated) {
        return;
    }
    btRigidBody& rigid = *record->rigid;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Adds one step's gain at once instead of a torque, which would depend on the inertia: 10
        // rad/s² over a 0.02 s step adds 0.2 rad/s. Frozen axes are masked by hand.
        rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                 t * rigid.getAngularFactor() * _impl->stepSeconds);
        break;
    case ForceMode::Impulse:
        rigid.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rigid.setAngularVelocity(rigid.getAngularVelocity() + t * rigid.getAngularFactor());
        break;
    }
    rigid.activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& body) const {
    const BodyRecord* record = _impl->Resolved(body);
    // A body that Bullet merely considers ready for sleep does not count yet.
    return record != nullptr && record->simulated && record->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetBodySleeping(Rigidbody& body, bool sleeping) {
    BodyRecord* record = _impl->Resolved(body);
    if (record == nullptr || !record->simulated) {
        return;
    }
    if (sleeping) {
        // Clearing the motion first means that a later wake starts from rest and not with the old
        // speed.
        record->rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        record->rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        record->rigid->setActivationState(ISLAND_SLEEPING);
    } else {
        record->rigid->activate(true);
    }
}

} // namespace engine
