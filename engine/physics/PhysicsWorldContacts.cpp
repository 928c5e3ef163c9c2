/*
 * Turns Bullet's contact points into one table entry per collider pair, and the start and end of
 * those entries into callbacks on components. CollectSolidContacts stamps the touching pairs with
 * the current step, SweepContacts queues events by comparing stamps and drops lapsed entries, and
 * DeliverEvents calls the receivers. Collecting has to come before sweeping, or pairs that still
 * touch would look ended. Trigger pairs share the table and the event queue. Slots travel with
 * generations, so an entry or event cannot pass to a later user of the slot.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Solid contacts closer than this count as touching.
constexpr float ContactOffset = 0.01f;
} // namespace

// A body's tag names the whole compound, so the child index picks the collider. With an index out
// of range the answer is still clear for a single child; otherwise -1 makes the caller skip the
// point.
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

// Linear velocity only, without the part that spin adds at the contact. For a compound member it
// is the stored velocityBefore, not the rigid body's current velocity, which solving contacts
// alters.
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
            // The lower slot is always A, so a pair has one key whichever way round Bullet reports
            // it. Slots 9 and 4 become A = 4 and B = 9, and the normal is negated to match.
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
                // Only a contact stamped in this step or the one before is prolonged: at step 20,
                // a stamp of 19 is kept alive and 18 is not. The generations keep a new user of a
                // slot from inheriting it.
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
            // A different generation means that the entry belongs to an earlier life of a slot, so
            // it counts as new and reports its enter event again.
            if (added || contact.generationA != recordA.generation ||
                contact.generationB != recordB.generation) {
                contact.generationA = recordA.generation;
                contact.generationB = recordB.generation;
                contact.notified = false;
            }
            // An older stamp means the sums are from an earlier step; they are cleared once, and
            // the pair's further points add to them.
            if (contact.lastStep != step) {
                contact.lastStep = step;
                contact.pointCount = 0;
                contact.impulse = Vector3::Zero();
                contact.relativeVelocity = VelocityOf(slotB) - VelocityOf(slotA);
            }
            // Bullet's normal points from body 1 toward body 0.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            // Points beyond the limit are not stored, but their impulse still counts in the total
            // below.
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

// Decides by the stamp: an entry of this step reports its start once, an older one is removed. The
// index stays put after a removal, since another entry may now stand there.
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
                    // Copied, because the table entry may change or go before the event is
                    // delivered.
                    event.contact = contact;
                }
            }
            ++i;
            continue;
        }
        // Solid pairs end without an event. A trigger pair reports its exit only if its enter was
        // queued, so the two stay matched.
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

// Side A hears of an event before side B, and each side checks both colliders again, so a callback
// on A that disables either one silences B.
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
        // The stored values are as A sees them, so B gets them negated: a relative velocity of (0,
        // -3, 0) for A is (0, 3, 0) for B.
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
    // The body's object is told as well, but only when it differs from the collider's, or its
    // components would be called twice.
    GameObject* targets[2] = {self->gameObject, nullptr};
    if (self->body >= 0 && bodies[static_cast<size_t>(self->body)]->gameObject != self->gameObject) {
        targets[1] = bodies[static_cast<size_t>(self->body)]->gameObject;
    }
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        // Ids are gathered first because a callback may add or destroy components while the loop
        // runs; each is looked up again just before its call.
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
