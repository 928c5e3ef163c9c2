/*
 * Keeps the body records from registration to removal and switches each body between simulated and
 * parked. AddBody enables a record and queues its mode; ResolvePendingBodies later settles the
 * queue, and Simulate or Park does the switch and updates the simulated list. RebuildCompound
 * gathers a body's solid colliders into one shape around their common centre of mass, then applies
 * mass settings and collision filter, which depend on that shape. BodyFrame turns an object's
 * placement into Bullet's and WriteBack does the reverse. Slots and records are reused, and a
 * generation number tells one use from the next.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Velocity kept per step for a drag of d, as the physics step applies it.
float BulletDamping(float drag, float stepSeconds) {
    // No drag means no damping, and a zero step would divide by zero below.
    if (drag <= 0.0f || stepSeconds <= 0.0f) {
        return 0.0f;
    }
    // Bullet multiplies velocity by (1 - damping) raised to the step length, so the damping is
    // solved from the share to keep. A drag of 1 at a 0.02 s step keeps 1 / 1.02 = 0.980 per step;
    // to the power 50 that is about 0.371, giving a damping of about 0.629.
    const float keptPerStep = 1.0f / (1.0f + drag * stepSeconds);
    return std::clamp(1.0f - std::pow(keptPerStep, 1.0f / stepSeconds), 0.0f, 1.0f);
}

btVector3 Factor(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    // A frozen axis gets 0, which cancels its motion, and a free one gets 1.
    return {(constraints & x) != 0 ? 0.0f : 1.0f, (constraints & y) != 0 ? 0.0f : 1.0f,
            (constraints & z) != 0 ? 0.0f : 1.0f};
}
} // namespace

BodyRecord* PhysicsWorld::Impl::RecordOf(const Rigidbody& body) const {
    const int slot = body.PhysicsHandle();
    if (slot < 0 || static_cast<size_t>(slot) >= bodies.size()) {
        return nullptr;
    }
    BodyRecord* record = bodies[static_cast<size_t>(slot)].get();
    // Slots are reused, so an outdated handle may point at another body's record; comparing the
    // owner turns that into null.
    return record != nullptr && record->body == &body ? record : nullptr;
}

void PhysicsWorld::Impl::AddBody(Rigidbody& body) {
    BodyRecord* record = RecordOf(body);
    if (record == nullptr) {
        int slot;
        // Freed slots are used before the list grows, the latest first.
        if (!freeBodies.empty()) {
            slot = freeBodies.back();
            freeBodies.pop_back();
        } else {
            slot = static_cast<int>(bodies.size());
            bodies.push_back(nullptr);
        }
        auto& owned = bodies[static_cast<size_t>(slot)];
        // A freed slot keeps its record, reset when its body left.
        if (!owned) {
            owned = std::make_unique<BodyRecord>();
        }
        record = owned.get();
        record->body = &body;
        record->transform = &body.GetTransform();
        record->gameObject = &body.GetGameObject();
        record->tag.kind = ObjectTag::Kind::Body;
        record->tag.slot = slot;
        record->tag.owner = record;
        // Colliders of this body can be matched to it by this slot, which PairFilter compares.
        record->tag.body = slot;
        body._handle = slot;
    }
    // Reached with a new record or with a known one that is being enabled again; an enabled one
    // has nothing to do.
    if (record->enabled) {
        return;
    }
    record->enabled = true;
    record->layer = record->gameObject->Layer();
    // Colliders enabled earlier, on this object or below it, may now belong to this body, so they
    // choose again once it is marked enabled.
    ReattachBelow(*record->gameObject);
    RequestBodyMode(*record);
}

void PhysicsWorld::Impl::ReattachBelow(GameObject& root) {
    colliderScratch.clear();
    root.GetComponentsInChildren<Collider>(colliderScratch);
    // The shared scratch list is being walked here, so nothing that Attach reaches may refill it.
    for (Collider* collider : colliderScratch) {
        if (ColliderRecord* record = RecordOf(*collider); record != nullptr && record->enabled) {
            Attach(*record);
        }
    }
    colliderScratch.clear();
}

void PhysicsWorld::Impl::DisableBody(BodyRecord& record) {
    if (!record.enabled) {
        return;
    }
    record.enabled = false;
    // The slot may still wait in pendingBodies; with the flag cleared it is passed over there.
    record.pending = false;
    ++record.generation;
    if (record.simulated) {
        Park(record);
    }
    // Attaching elsewhere can change the body's own collider list, so a copy is walked. Park uses
    // the same scratch list, which is why it has to finish first.
    slotScratch.assign(record.colliders.begin(), record.colliders.end());
    for (const int slot : slotScratch) {
        Attach(*colliders[static_cast<size_t>(slot)]);
    }
    slotScratch.clear();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& body) {
    BodyRecord* record = RecordOf(body);
    if (record == nullptr) {
        return;
    }
    // Parks the body and passes its colliders on while the record is still intact.
    DisableBody(*record);
    const int slot = record->tag.slot;
    if (record->rigid) {
        // Bullet must drop its pointer before the reset below destroys the rigid body.
        world.removeRigidBody(record->rigid.get());
    }
    // Read before the reset and written back after it, so the number keeps rising across the
    // slot's users: an enabled body at 4 goes to 5 in DisableBody and leaves 6.
    const uint32_t generation = record->generation + 1;
    // The lists keep their storage for the slot's next body.
    std::vector<int> colliderList = std::move(record->colliders);
    std::vector<int> childList = std::move(record->children);
    std::vector<uint64_t> stampList = std::move(record->childStamps);
    *record = BodyRecord();
    record->generation = generation;
    colliderList.clear();
    childList.clear();
    stampList.clear();
    record->colliders = std::move(colliderList);
    record->children = std::move(childList);
    record->childStamps = std::move(stampList);
    // The record itself stays allocated, so a slot still queued in pendingBodies can be looked up
    // without harm.
    freeBodies.push_back(slot);
}

// A body's mode settles lazily, so that one added and made kinematic in the same frame (as a
// template does) never builds a simulated body it does not need.
void PhysicsWorld::Impl::RequestBodyMode(BodyRecord& record) {
    if (!record.pending) {
        record.pending = true;
        pendingBodies.push_back(record.tag.slot);
    }
}

void PhysicsWorld::Impl::ResolvePendingBodies() {
    // The size is read again on each turn, so bodies queued while others settle are handled in the
    // same run.
    for (size_t i = 0; i < pendingBodies.size(); ++i) {
        BodyRecord& record = *bodies[static_cast<size_t>(pendingBodies[i])];
        // A body disabled and enabled again before this point is queued twice; the first entry
        // clears the flag and the second does nothing.
        if (record.pending) {
            record.pending = false;
            UpdateBodyMode(record);
        }
    }
    pendingBodies.clear();
}

BodyRecord* PhysicsWorld::Impl::Resolved(const Rigidbody& body) {
    BodyRecord* record = RecordOf(body);
    if (record != nullptr && record->pending) {
        // Settles the whole queue, not just this body. The record pointer stays good because the
        // list holds records by unique_ptr.
        ResolvePendingBodies();
    }
    return record;
}

void PhysicsWorld::Impl::UpdateBodyMode(BodyRecord& record) {
    const bool simulate = record.enabled && !record.body->IsKinematic();
    if (simulate && !record.simulated) {
        Simulate(record);
    } else if (!simulate && record.simulated) {
        Park(record);
    }
}

void PhysicsWorld::Impl::Simulate(BodyRecord& record) {
    if (!record.rigid) {
        // Made on first need: a body that stays kinematic never has one.
        record.compound = std::make_unique<btCompoundShape>(false, 4);
        // The mass of 1 is provisional, replaced in ApplyBodySettings; a mass of zero would make
        // the body static.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record.compound.get());
        record.rigid = std::make_unique<btRigidBody>(info);
        record.rigid->setUserPointer(&record.tag);
        // Gravity is set per body, and without this flag Bullet would overwrite it with the
        // world's.
        record.rigid->setFlags(record.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        record.rigid->setWorldTransform(BodyFrame(record));
        // Group and mask 0 keep the new body from pairing until SetBodyFilter gives it real ones.
        world.addRigidBody(record.rigid.get(), 0, 0);
    }
    world.Resume(*record.rigid);
    // Set before the colliders and the compound are updated, since RebuildCompound leaves the
    // shape empty for a body not marked as simulated.
    record.simulated = true;
    record.tag.simulated = true;
    record.simulatedIndex = static_cast<int>(simulated.size());
    simulated.push_back(record.tag.slot);
    btRigidBody& rigid = *record.rigid;
    // Park leaves the kinematic flag on, and Bullet would not move the body while it is set.
    rigid.setCollisionFlags(rigid.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    slotScratch.assign(record.colliders.begin(), record.colliders.end());
    for (const int slot : slotScratch) {
        UpdateMode(*colliders[static_cast<size_t>(slot)]);
    }
    slotScratch.clear();
    RebuildCompound(record);
    // Handed over after the rebuild, which has placed the body and set its mass.
    rigid.setLinearVelocity(ToBullet(record.body->_velocity));
    rigid.setAngularVelocity(ToBullet(record.body->_angularVelocity));
    rigid.clearForces();
    // Needs the forced form: Bullet's ordinary call refuses to leave the disabled state that Park
    // sets.
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0.0f);
    // Both poses start equal, so the switch itself does not count as travel.
    record.detectFrom = rigid.getWorldTransform();
    record.detectNow = record.detectFrom;
    record.moved = true;
    record.fresh = true;
    record.layer = record.gameObject->Layer();
    // The rebuild above already set a filter, but with the layer as it was before the line above.
    SetBodyFilter(record, true);
}

void PhysicsWorld::Impl::Park(BodyRecord& record) {
    record.simulated = false;
    record.tag.simulated = false;
    const int index = record.simulatedIndex;
    const int last = simulated.back();
    // The last entry fills the gap, so removal does not shift the rest: parking slot 7 in [4, 7,
    // 9] gives [4, 9], and 9's index becomes 1. The parked body's own index is cleared afterwards
    // because it may itself be the last entry.
    simulated[static_cast<size_t>(index)] = last;
    bodies[static_cast<size_t>(last)]->simulatedIndex = index;
    simulated.pop_back();
    record.simulatedIndex = -1;
    btRigidBody& rigid = *record.rigid;
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.clearForces();
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.forceActivationState(DISABLE_SIMULATION);
    rigid.setIslandTag(-1); // no longer in any island
    rigid.setCompanionId(-2);
    world.Suspend(rigid);
    SetBodyFilter(record, false);
    slotScratch.assign(record.colliders.begin(), record.colliders.end());
    for (const int slot : slotScratch) {
        UpdateMode(*colliders[static_cast<size_t>(slot)]);
    }
    slotScratch.clear();
    // With simulated already false, this just empties the compound, so the parked body keeps no
    // child shapes.
    RebuildCompound(record);
}

btTransform PhysicsWorld::Impl::BodyFrame(const BodyRecord& record) const {
    const Vector3 position = record.transform->Position();
    const Quaternion rotation = record.transform->Rotation();
    // The centre of mass is kept in the object's own axes, so it turns with it: for an object at
    // (10, 0, 0) turned upside down, a centre of (0, 1, 0) lands at (10, -1, 0).
    return ToBullet(position + rotation * record.centerOfMass, rotation);
}

void PhysicsWorld::Impl::RebuildCompound(BodyRecord& record) {
    if (!record.compound) {
        return;
    }
    btCompoundShape& compound = *record.compound;
    // Removing from the end leaves the indices of the remaining children unchanged.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    record.children.clear();
    record.childStamps.clear();
    record.compoundDirty = false;
    if (!record.simulated) {
        return;
    }
    // The centre of mass sits at the volume-weighted centre of the solid colliders.
    const Vector3 objectPosition = record.transform->Position();
    const Quaternion objectRotation = record.transform->Rotation();
    const Quaternion inverse = Quaternion::Inverse(objectRotation);
    Vector3 weighted;
    float total = 0.0f;
    for (const int slot : record.colliders) {
        ColliderRecord& collider = *colliders[static_cast<size_t>(slot)];
        if (!collider.inCompound) {
            continue;
        }
        RefreshPlacement(collider);
        // The floor gives flat or empty shapes a tiny weight, so the total cannot be zero once a
        // collider is counted.
        const float volume = std::max(collider.shape.Volume(), 1e-9f);
        // Positions are taken in the object's axes: volumes 1 and 3 at x = 0 and x = 4 put the
        // centre at 12 / 4 = 3.
        weighted += (inverse * (collider.shape.position - objectPosition)) * volume;
        total += volume;
    }
    record.centerOfMass = total > 0.0f ? weighted / total : Vector3::Zero();
    const btTransform frame = BodyFrame(record);
    const btTransform toBody = frame.inverse();
    // A second pass, because children are placed relative to the centre of mass, which is known
    // only after the first.
    for (const int slot : record.colliders) {
        ColliderRecord& collider = *colliders[static_cast<size_t>(slot)];
        if (!collider.inCompound) {
            continue;
        }
        compound.addChildShape(toBody * ToBullet(collider.shape.position, collider.shape.rotation),
                               ShapeOf(collider));
        record.children.push_back(slot);
        // Stamps share their index with children, and WriteBack relies on the two lists staying in
        // step.
        record.childStamps.push_back(collider.transform->ChangeStamp());
    }
    record.compoundDirty = false;
    compound.recalculateLocalAabb();
    btRigidBody& rigid = *record.rigid;
    rigid.setCollisionShape(&compound);
    rigid.setCenterOfMassTransform(frame);
    rigid.setInterpolationWorldTransform(frame);
    // Marks the transform's present state as the one that Bullet has.
    record.stamp = record.transform->ChangeStamp();
    // Comes after the children are in place, since inertia and the continuous detection sizes are
    // taken from them.
    ApplyBodySettings(record);
    // Forced because the shape has changed even where the layer and mask have not.
    SetBodyFilter(record, true);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    // Authored values arrive unchecked: a body never loses all its mass.
    const float mass = std::isfinite(body._mass) ? std::max(body._mass, 1e-7f) : 1.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Without children the inertia stays zero, which Bullet treats as a body that torque cannot
    // turn.
    if (!record.children.empty()) {
        record.compound->calculateLocalInertia(mass, inertia);
    }
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    // Must follow setMassProps: Bullet stores gravity as a force, worked out from the mass at the
    // time of the call.
    rigid.setGravity(body._useGravity ? ToBullet(settings.Gravity()) : btVector3(0.0f, 0.0f, 0.0f));
    // The damping holds for the current stepSeconds, so another step length needs it worked out
    // again.
    rigid.setDamping(BulletDamping(body._drag, stepSeconds), BulletDamping(body._angularDrag, stepSeconds));
    rigid.setLinearFactor(Factor(body.Constraints(), FreezePositionX, FreezePositionY, FreezePositionZ));
    rigid.setAngularFactor(Factor(body.Constraints(), FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    if (!record.children.empty()) {
        // Continuous detection keeps fast tumbling pieces out of thin floors.
        btVector3 min;
        btVector3 max;
        record.compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        // The thinnest half extent decides: a box of 2 by 0.2 by 4 gives 0.1, so sweeping starts
        // once a step moves the body more than 0.1, with a sphere of radius 0.08. The floor keeps
        // flat shapes from giving zero, which would turn detection off.
        const float smallest = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
        rigid.setCcdMotionThreshold(smallest);
        rigid.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    if (record.simulated) {
        rigid.activate(true);
    }
}

void PhysicsWorld::Impl::SetBodyFilter(BodyRecord& record, bool force) {
    btBroadphaseProxy* proxy = record.rigid->getBroadphaseHandle();
    const bool active = record.simulated && !record.children.empty();
    // One bit per layer, so layer 3 gives 8; a body without solid children gets 0 and pairs with
    // nothing.
    const uint32_t group = active ? 1u << static_cast<uint32_t>(record.layer) : 0u;
    const uint32_t mask = active ? settings.CollisionMask(record.layer) : 0u;
    if (!force && group == record.filterGroup && mask == record.filterMask) {
        return;
    }
    // Existing pairs were accepted under the old filter, so they are dropped and found anew. A
    // mask of 0 had none.
    if (record.filterMask != 0) {
        broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    }
    record.filterGroup = group;
    record.filterMask = mask;
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    if (mask != 0) {
        // The forced box update makes the broadphase search for pairs under the new filter.
        UpdateBodyAabb(record, true);
    } else if (!record.body->IsBeingDestroyed()) {
        // A body being destroyed leaves the broadphase when its destroy hook runs.
        ParkProxy(proxy, record.tag.slot, true);
    }
}

void PhysicsWorld::Impl::UpdateBodyAabb(BodyRecord& record, bool force) {
    btVector3 min;
    btVector3 max;
    record.compound->getAabb(record.rigid->getWorldTransform(), min, max);
    const Aabb bounds{FromBullet(min), FromBullet(max)};
    const Vector3 travel = FromBullet(record.rigid->getLinearVelocity()) * stepSeconds;
    const Aabb reach = bounds.Union(bounds.Shifted(travel)); // continuous detection looks one step ahead
    // One infinite or NaN coordinate makes the sum non-finite, so a single test covers all six.
    if (!std::isfinite(reach.min.x + reach.min.y + reach.min.z + reach.max.x + reach.max.y + reach.max.z)) {
        return; // flung beyond any reach: leave its last box
    }
    btBroadphaseProxy& proxy = *record.rigid->getBroadphaseHandle();
    // Bullet is told only when the body leaves its roomy box, which saves tree updates. At 10
    // units/s and a 0.02 s step, a box from 0 to 1 reaches 1.2 and gets a roomy box from -0.1 to
    // 1.9 along its path.
    if (force || !record.fat.Contains(reach)) {
        // Tumbling bodies turn as they fly: some room all round, more ahead.
        record.fat = reach.Union(bounds.Shifted(travel * 4.0f)).Expanded(0.1f);
        if (force) {
            // The plain call may skip the pair search when the box has hardly changed; the forced
            // one does it regardless.
            broadphase.setAabbForceUpdate(&proxy, ToBullet(record.fat.min), ToBullet(record.fat.max),
                                          &dispatcher);
        } else {
            broadphase.setAabb(&proxy, ToBullet(record.fat.min), ToBullet(record.fat.max), &dispatcher);
        }
    }
    // Refreshed even when the roomy box stays, as that box no longer shows the body's real extent.
    SetTightBounds(proxy, reach);
}

void PhysicsWorld::Impl::WriteBack(BodyRecord& record) {
    const btTransform& frame = record.rigid->getWorldTransform();
    const Quaternion rotation = FromBullet(frame.getRotation()).Normalized();
    // Undoes BodyFrame: the turned centre of mass is taken off to get back to the object's own
    // position.
    const Vector3 position = FromBullet(frame.getOrigin()) - rotation * record.centerOfMass;
    record.transform->SetPositionAndRotation(position, rotation);
    // Taken after the write, so the step's own move is not mistaken for one made from outside.
    record.stamp = record.transform->ChangeStamp();
    // Moving the object also moves the transforms below it, so the children's stamps are renewed
    // for the same reason.
    for (size_t i = 0; i < record.children.size(); ++i) {
        record.childStamps[i] = colliders[static_cast<size_t>(record.children[i])]->transform->ChangeStamp();
    }
}

} // namespace engine
