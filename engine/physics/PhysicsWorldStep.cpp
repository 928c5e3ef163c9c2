#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeOverlap.h"

#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace engine {

namespace {
// Solid contacts closer than this count as touching.
constexpr float ContactOffset = 0.01f;

Vector3 Sweep(const Vector3& from, const Vector3& to) {
    const Vector3 sweep = to - from;
    return sweep.SqrMagnitude() > MaxSweepDistance * MaxSweepDistance ? Vector3::Zero() : sweep;
}
} // namespace

void PhysicsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    // A pair remembers whether it is a trigger pair (the hashed pair cache leaves this word to its
    // users); the proxies hold the true boxes, so most trigger pairs end here, after two reads.
    constexpr int TriggerPair = 1;
    constexpr int SolidPair = 2;
    if (pair.m_internalTmpValue == TriggerPair) {
        const btBroadphaseProxy& p0 = *pair.m_pProxy0;
        const btBroadphaseProxy& p1 = *pair.m_pProxy1;
        if (p0.m_aabbMin.x() > p1.m_aabbMax.x() || p0.m_aabbMax.x() < p1.m_aabbMin.x() ||
            p0.m_aabbMin.y() > p1.m_aabbMax.y() || p0.m_aabbMax.y() < p1.m_aabbMin.y() ||
            p0.m_aabbMin.z() > p1.m_aabbMax.z() || p0.m_aabbMax.z() < p1.m_aabbMin.z()) {
            return;
        }
    }
    const ObjectTag& a = TagOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const ObjectTag& b = TagOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a.trigger || b.trigger) {
        pair.m_internalTmpValue = TriggerPair;
        static_cast<PhysicsDispatcher&>(dispatcher).world.TestTriggerPair(a, b);
        return;
    }
    pair.m_internalTmpValue = SolidPair;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::Impl::Step(float deltaSeconds) {
    if (stepping || delivering || deltaSeconds <= 0.0f) {
        return;
    }
    stepping = true;
    ++step;
    stepSeconds = deltaSeconds;
    ResolvePendingBodies();
    SyncColliders();
    SyncBodies();
    PrepareDetection(deltaSeconds);
    world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        if (body.rigid->isActive()) {
            WriteBack(body);
        }
    }
    CollectSolidContacts();
    SweepContacts();
    FinishStep();
    stepping = false;
    DeliverEvents();
}

void PhysicsWorld::Impl::SyncColliders() {
    slotScratch.clear();
    for (const int slot : own) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        const int layer = record.gameObject->Layer();
        if (record.transform->ChangeStamp() == record.stamp && !record.dirty && layer == record.layer) {
            if (record.moving && !record.changed) {
                // It stopped: no velocity left to push bodies with, and nothing keeps them awake.
                record.object->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
                record.object->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
                record.object->forceActivationState(ISLAND_SLEEPING);
                record.moving = false;
            }
            continue;
        }
        if (record.transform->Parent() != record.parent) {
            record.parent = record.transform->Parent();
            slotScratch.push_back(slot);
        }
        if (layer != record.layer) {
            record.layer = layer;
            SetOwnFilter(record, false);
        }
        RefreshPlacement(record);
        MarkChanged(record);
    }
    // A new parent may bring the collider under another body.
    for (const int slot : slotScratch) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        if (record.enabled) {
            Attach(record);
        }
    }
    slotScratch.clear();
}

void PhysicsWorld::Impl::SyncBodies() {
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        const int layer = body.gameObject->Layer();
        if (layer != body.layer) {
            body.layer = layer;
            SetBodyFilter(body, false);
        }
        bool rebuild = body.compoundDirty || body.transform->ChangeStamp() != body.stamp;
        for (size_t i = 0; i < body.children.size() && !rebuild; ++i) {
            const ColliderRecord& child = *colliders[static_cast<size_t>(body.children[i])];
            rebuild = child.transform->ChangeStamp() != body.childStamps[i] || child.dirty;
        }
        if (rebuild) {
            // Moved by its transform, or its colliders changed: carry on from there.
            RebuildCompound(body);
            body.rigid->activate(true);
            body.moved = true;
            body.fresh = true;
        }
    }
}

void PhysicsWorld::Impl::PrepareDetection(float deltaSeconds) {
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        if (!record.enabled || record.inCompound || record.trigger) {
            continue;
        }
        // A solid collider moved by its transform pushes bodies with the velocity of that move.
        btVector3 linear(0.0f, 0.0f, 0.0f);
        btVector3 angular(0.0f, 0.0f, 0.0f);
        const btTransform now = record.object->getWorldTransform();
        if (!record.fresh && (Sweep(record.stepStartPosition, record.shape.position) != Vector3::Zero() ||
                              record.stepStartRotation != record.shape.rotation)) {
            btTransformUtil::calculateVelocity(ToBullet(record.stepStartPosition, record.stepStartRotation),
                                               now, deltaSeconds, linear, angular);
        }
        record.object->setLinearVelocity(linear);
        record.object->setAngularVelocity(angular);
        record.object->setInterpolationWorldTransform(now);
        record.object->forceActivationState(ACTIVE_TAG);
        record.moving = true;
    }
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        body.detectNow = body.rigid->getWorldTransform();
        body.detectFrom = body.fresh ? body.detectNow : body.detectFrom;
        body.moved = body.moved || !(body.detectFrom == body.detectNow);
        body.velocityBefore = body.rigid->getLinearVelocity();
    }
}

void PhysicsWorld::Impl::UpdateBroadphase() {
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        if (record.enabled && !record.inCompound) {
            UpdateOwnAabb(record);
        }
    }
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        if (body.filterMask != 0 && body.rigid->isActive()) {
            UpdateBodyAabb(body, false);
        }
    }
}

PhysicsWorld::Impl::PairSide PhysicsWorld::Impl::OwnSide(int slot) const {
    const ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
    PairSide side;
    side.slot = slot;
    side.generation = record.generation;
    side.shape = record.shape;
    side.bounds = record.bounds;
    side.sweep = SweepOf(record);
    side.changed = record.changed;
    side.layer = record.layer;
    return side;
}

PhysicsWorld::Impl::PairSide PhysicsWorld::Impl::ChildSide(const BodyRecord& body, int child) const {
    const int slot = body.children[static_cast<size_t>(child)];
    const ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
    const btTransform& local = body.compound->getChildTransform(child);
    const btTransform now = body.detectNow * local;
    const btTransform from = body.detectFrom * local;
    PairSide side;
    side.slot = slot;
    side.generation = record.generation;
    side.shape = record.shape;
    side.shape.position = FromBullet(now.getOrigin());
    side.shape.rotation = FromBullet(now.getRotation());
    side.bounds = side.shape.Bounds();
    side.sweep = Sweep(FromBullet(from.getOrigin()), side.shape.position);
    side.changed = body.moved;
    side.layer = record.gameObject->Layer();
    return side;
}

void PhysicsWorld::Impl::KeepIfInside(const ColliderRecord& a, const ColliderRecord& b) {
    if (!a.bounds.Overlaps(b.bounds)) {
        return;
    }
    const bool ordered = a.tag.slot < b.tag.slot;
    const ColliderRecord& first = ordered ? a : b;
    const ColliderRecord& second = ordered ? b : a;
    ContactTable::Contact* contact = contacts.Find(
        ContactTable::MakeKey(static_cast<uint32_t>(first.tag.slot), static_cast<uint32_t>(second.tag.slot),
                              ContactTable::Kind::Trigger));
    if (contact != nullptr && contact->overlapsAtEnd && contact->generationA == first.generation &&
        contact->generationB == second.generation) {
        contact->lastStep = step;
    }
}

void PhysicsWorld::Impl::TestTriggerPair(const ObjectTag& a, const ObjectTag& b) {
    if (a.kind == ObjectTag::Kind::Collider && b.kind == ObjectTag::Kind::Collider) {
        // Most broadphase pairs are near misses of boxes made larger for the coming steps.
        const ColliderRecord& recordA = RecordOfTag(a);
        const ColliderRecord& recordB = RecordOfTag(b);
        if (!recordA.changed && !recordB.changed) {
            KeepIfInside(recordA, recordB);
        } else if (recordA.sweptBounds.Overlaps(recordB.sweptBounds)) {
            EvaluatePair(OwnSide(a.slot), OwnSide(b.slot));
        }
        return;
    }
    const ObjectTag& bodyTag = a.kind == ObjectTag::Kind::Body ? a : b;
    const ObjectTag& colliderTag = a.kind == ObjectTag::Kind::Body ? b : a;
    if (colliderTag.kind != ObjectTag::Kind::Collider) {
        return;
    }
    const BodyRecord& body = *bodies[static_cast<size_t>(bodyTag.slot)];
    const PairSide other = OwnSide(colliderTag.slot);
    for (int i = 0; i < static_cast<int>(body.children.size()); ++i) {
        const PairSide child = ChildSide(body, i);
        if (settings.LayersCollide(child.layer, other.layer)) {
            EvaluatePair(child, other);
        }
    }
}

void PhysicsWorld::Impl::EvaluatePair(const PairSide& first, const PairSide& second) {
    const bool ordered = first.slot < second.slot;
    const PairSide& a = ordered ? first : second;
    const PairSide& b = ordered ? second : first;
    const uint64_t key = ContactTable::MakeKey(static_cast<uint32_t>(a.slot), static_cast<uint32_t>(b.slot),
                                               ContactTable::Kind::Trigger);
    ContactTable::Contact* existing = contacts.Find(key);
    if (existing != nullptr &&
        (existing->generationA != a.generation || existing->generationB != b.generation)) {
        existing = nullptr; // left over from a collider since disabled or destroyed
    }
    if (!a.changed && !b.changed) {
        // Nothing moved: the pair stays as it ended the last step.
        if (existing != nullptr && existing->overlapsAtEnd) {
            existing->lastStep = step;
        }
        return;
    }
    const bool overlapsNow = a.bounds.Overlaps(b.bounds) && ShapeOverlap::Overlaps(a.shape, b.shape);
    if (!overlapsNow) {
        if (existing != nullptr) {
            return; // it was inside and has left
        }
        // A fast mover may have crossed the other within the step: test the way it came.
        const Vector3 relative = a.sweep - b.sweep;
        if (relative.SqrMagnitude() < 1e-12f) {
            return;
        }
        const WorldShape startA = a.shape.Moved(-a.sweep);
        const WorldShape startB = b.shape.Moved(-b.sweep);
        const Aabb startBoundsA = startA.Bounds();
        if (!startBoundsA.Union(startBoundsA.Shifted(relative)).Overlaps(startB.Bounds()) ||
            !ShapeOverlap::SweptOverlaps(startA, relative, startB)) {
            return;
        }
    }
    bool added = false;
    ContactTable::Contact& contact =
        contacts.FindOrAdd(key, static_cast<uint32_t>(a.slot), static_cast<uint32_t>(b.slot),
                           ContactTable::Kind::Trigger, added);
    if (added || contact.generationA != a.generation || contact.generationB != b.generation) {
        contact.generationA = a.generation;
        contact.generationB = b.generation;
        contact.notified = false;
    }
    contact.lastStep = step;
    contact.overlapsAtEnd = overlapsNow;
}

int PhysicsWorld::Impl::ResolveCollider(const ObjectTag& tag, int childIndex) const {
    if (tag.kind == ObjectTag::Kind::Collider) {
        return tag.slot;
    }
    const BodyRecord& body = *bodies[static_cast<size_t>(tag.slot)];
    if (childIndex >= 0 && childIndex < static_cast<int>(body.children.size())) {
        return body.children[static_cast<size_t>(childIndex)];
    }
    return body.children.size() == 1 ? body.children.front() : -1;
}

Vector3 PhysicsWorld::Impl::VelocityOf(int colliderSlot) const {
    const ColliderRecord& record = *colliders[static_cast<size_t>(colliderSlot)];
    if (record.inCompound) {
        return FromBullet(bodies[static_cast<size_t>(record.body)]->velocityBefore);
    }
    return FromBullet(record.object->getLinearVelocity());
}

void PhysicsWorld::Impl::CollectSolidContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) {
            continue;
        }
        const ObjectTag& tag0 = TagOf(manifold.getBody0());
        const ObjectTag& tag1 = TagOf(manifold.getBody1());
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            const int slot0 = ResolveCollider(tag0, point.m_index0);
            const int slot1 = ResolveCollider(tag1, point.m_index1);
            if (slot0 < 0 || slot1 < 0 || slot0 == slot1) {
                continue;
            }
            const bool flip = slot0 > slot1;
            const int slotA = flip ? slot1 : slot0;
            const int slotB = flip ? slot0 : slot1;
            const ColliderRecord& recordA = *colliders[static_cast<size_t>(slotA)];
            const ColliderRecord& recordB = *colliders[static_cast<size_t>(slotB)];
            const uint64_t key = ContactTable::MakeKey(
                static_cast<uint32_t>(slotA), static_cast<uint32_t>(slotB), ContactTable::Kind::Solid);
            if (point.getDistance() >= ContactOffset) {
                // Not touching; but a pair that touched stays touching while Bullet keeps its point,
                // so that a rocking body does not begin its contact again and again.
                ContactTable::Contact* touching = contacts.Find(key);
                if (touching != nullptr && touching->notified && touching->lastStep + 1 >= step &&
                    touching->generationA == recordA.generation &&
                    touching->generationB == recordB.generation) {
                    touching->lastStep = step;
                }
                continue;
            }
            bool added = false;
            ContactTable::Contact& contact =
                contacts.FindOrAdd(key, static_cast<uint32_t>(slotA), static_cast<uint32_t>(slotB),
                                   ContactTable::Kind::Solid, added);
            if (added || contact.generationA != recordA.generation ||
                contact.generationB != recordB.generation) {
                contact.generationA = recordA.generation;
                contact.generationB = recordB.generation;
                contact.notified = false;
            }
            if (contact.lastStep != step) {
                contact.lastStep = step;
                contact.pointCount = 0;
                contact.impulse = Vector3::Zero();
                contact.relativeVelocity = VelocityOf(slotB) - VelocityOf(slotA);
            }
            // Bullet's normal points from body 1 toward body 0.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            if (contact.pointCount < Collision::MaxContacts) {
                ContactPoint& stored = contact.points[static_cast<size_t>(contact.pointCount++)];
                stored.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                stored.normal = normal;
                stored.separation = point.getDistance();
            }
            contact.impulse += normal * point.getAppliedImpulse();
        }
    }
}

ColliderRecord* PhysicsWorld::Impl::Live(uint32_t slot, uint32_t generation) const {
    if (slot >= colliders.size()) {
        return nullptr;
    }
    ColliderRecord* record = colliders[slot].get();
    return record != nullptr && record->enabled && record->generation == generation ? record : nullptr;
}

void PhysicsWorld::Impl::SweepContacts() {
    for (size_t i = 0; i < contacts.Size();) {
        ContactTable::Contact& contact = contacts.At(i);
        // Entries touched this step were matched against live colliders; the rest may be stale.
        if (contact.lastStep != step && (Live(contact.slotA, contact.generationA) == nullptr ||
                                         Live(contact.slotB, contact.generationB) == nullptr)) {
            contacts.RemoveAt(i); // a collider went away: its pairs end without a word
            continue;
        }
        const bool trigger = contact.kind == ContactTable::Kind::Trigger;
        if (contact.lastStep == step) {
            if (!contact.notified) {
                contact.notified = true;
                PendingEvent& event = events.emplace_back();
                event.type = trigger ? PendingEvent::Type::TriggerEnter : PendingEvent::Type::CollisionEnter;
                event.slotA = contact.slotA;
                event.generationA = contact.generationA;
                event.slotB = contact.slotB;
                event.generationB = contact.generationB;
                if (!trigger) {
                    event.contact = contact;
                }
            }
            ++i;
            continue;
        }
        if (trigger && contact.notified) {
            PendingEvent& event = events.emplace_back();
            event.type = PendingEvent::Type::TriggerExit;
            event.slotA = contact.slotA;
            event.generationA = contact.generationA;
            event.slotB = contact.slotB;
            event.generationB = contact.generationB;
        }
        contacts.RemoveAt(i);
    }
}

void PhysicsWorld::Impl::FinishStep() {
    movedLastStep = static_cast<int>(changed.size());
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        record.changed = false;
        record.fresh = false;
        record.stepStartPosition = record.shape.position;
        record.stepStartRotation = record.shape.rotation;
        record.sweptBounds = record.bounds;
    }
    changed.clear();
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        body.moved = false;
        body.fresh = false;
        body.detectFrom = body.detectNow;
    }
}

void PhysicsWorld::Impl::DeliverEvents() {
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
        DeliverSide(events[i], true);
        DeliverSide(events[i], false);
    }
    events.clear();
    delivering = false;
}

void PhysicsWorld::Impl::DeliverSide(const PendingEvent& event, bool sideA) {
    const uint32_t selfSlot = sideA ? event.slotA : event.slotB;
    const uint32_t selfGeneration = sideA ? event.generationA : event.generationB;
    const uint32_t otherSlot = sideA ? event.slotB : event.slotA;
    const uint32_t otherGeneration = sideA ? event.generationB : event.generationA;
    const ColliderRecord* self = Live(selfSlot, selfGeneration);
    const ColliderRecord* other = Live(otherSlot, otherGeneration);
    if (self == nullptr || other == nullptr) {
        return;
    }
    Collision collision;
    if (event.type == PendingEvent::Type::CollisionEnter) {
        const float sign = sideA ? 1.0f : -1.0f;
        collision.collider = other->collider;
        collision.thisCollider = self->collider;
        if (other->body >= 0) {
            collision.rigidbody = bodies[static_cast<size_t>(other->body)]->body;
        }
        collision.relativeVelocity = event.contact.relativeVelocity * sign;
        collision.impulse = event.contact.impulse * sign;
        collision.contactCount = event.contact.pointCount;
        for (int i = 0; i < event.contact.pointCount; ++i) {
            collision.contacts[static_cast<size_t>(i)] = event.contact.points[static_cast<size_t>(i)];
            collision.contacts[static_cast<size_t>(i)].normal =
                event.contact.points[static_cast<size_t>(i)].normal * sign;
        }
    }
    GameObject* targets[2] = {self->gameObject, nullptr};
    if (self->body >= 0 && bodies[static_cast<size_t>(self->body)]->gameObject != self->gameObject) {
        targets[1] = bodies[static_cast<size_t>(self->body)]->gameObject;
    }
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        receivers.clear();
        // The transform comes first and never listens.
        for (size_t i = 1; i < target->ComponentCount(); ++i) {
            receivers.push_back(target->ComponentAt(i).Id());
        }
        for (const ObjectId id : receivers) {
            auto* component = static_cast<Component*>(Object::Find(id));
            if (component == nullptr || !component->IsActiveAndEnabled()) {
                continue;
            }
            // A receiver may have disabled or destroyed the other side.
            other = Live(otherSlot, otherGeneration);
            if (other == nullptr) {
                return;
            }
            switch (event.type) {
            case PendingEvent::Type::TriggerEnter:
                component->OnTriggerEnter(*other->collider);
                break;
            case PendingEvent::Type::TriggerExit:
                component->OnTriggerExit(*other->collider);
                break;
            case PendingEvent::Type::CollisionEnter:
                component->OnCollisionEnter(collision);
                break;
            }
        }
    }
}

} // namespace engine
