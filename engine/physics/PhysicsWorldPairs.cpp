/*
 * Sorts broadphase pairs into solid and trigger pairs and works out which trigger pairs overlap.
 * Solid pairs go on to Bullet's default near callback; trigger pairs go to TestTriggerPair, which
 * builds a PairSide for a collider or for each child of a body and has EvaluatePair test the two.
 * Nothing is returned: a pair that touches is an entry in contacts stamped with the current step
 * number, and a pair that has parted is simply left unstamped.
 */
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

void PhysicsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    // A pair remembers whether it is a trigger pair (the hashed pair cache leaves this word to its
    // users); the proxies hold the true boxes, so most trigger pairs end here, after two reads.
    constexpr int TriggerPair = 1;
    constexpr int SolidPair = 2;
    // A pair seen for the first time does not carry this value yet and takes the full path below.
    // The comparisons are strict, so boxes that just touch go on: one ending at x = 2 and one
    // starting at x = 2 are tested, one starting at 2.5 is not.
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
    // One trigger is enough to keep the pair away from Bullet, so nothing is pushed. The tags are
    // read again whenever the boxes meet, so a pair whose trigger flag has changed is classed
    // afresh here.
    if (a.trigger || b.trigger) {
        pair.m_internalTmpValue = TriggerPair;
        // The cast holds only while this callback is installed on a PhysicsDispatcher, because the
        // world is reached through it.
        static_cast<PhysicsDispatcher&>(dispatcher).world.TestTriggerPair(a, b);
        return;
    }
    pair.m_internalTmpValue = SolidPair;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Takes the state as last synced; for a collider with a collision object of its own, not one
// inside a body's compound.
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

// Builds the side from the body's pose, since a child moves with its body. The child index must
// mean the same collider in body.children and in the compound.
PhysicsWorld::Impl::PairSide PhysicsWorld::Impl::ChildSide(const BodyRecord& body, int child) const {
    const int slot = body.children[static_cast<size_t>(child)];
    const ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
    const btTransform& local = body.compound->getChildTransform(child);
    // The body's pose comes first, then the child's place in it: an unrotated body at (10, 0, 0)
    // with a child at (0, 2, 0) puts the child at (10, 2, 0).
    const btTransform now = body.detectNow * local;
    const btTransform from = body.detectFrom * local;
    PairSide side;
    side.slot = slot;
    side.generation = record.generation;
    side.shape = record.shape;
    side.shape.position = FromBullet(now.getOrigin());
    side.shape.rotation = FromBullet(now.getRotation());
    side.bounds = side.shape.Bounds();
    // The path of the child's own origin, so a turning body sweeps its outer children too. Only
    // the shift is kept; the turn during the step is not swept.
    side.sweep = SweepBetween(FromBullet(from.getOrigin()), side.shape.position);
    // The flag belongs to the whole body: when it moves, every child counts as changed.
    side.changed = body.moved;
    side.layer = record.gameObject->Layer();
    return side;
}

// The short way for two colliders that did not change. It never adds an entry, it only restamps
// one that was still overlapping at the end of its last test.
void PhysicsWorld::Impl::KeepIfInside(const ColliderRecord& a, const ColliderRecord& b) {
    if (!a.bounds.Overlaps(b.bounds)) {
        return;
    }
    // The lower slot goes first, as in EvaluatePair, so that slots 7 and 3 find the entry stored
    // for 3 and 7 and the generations are compared side by side.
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
            // The swept boxes cover the way travelled, so a collider that jumped past the other
            // still gets here.
            EvaluatePair(OwnSide(a.slot), OwnSide(b.slot));
        }
        return;
    }
    const ObjectTag& bodyTag = a.kind == ObjectTag::Kind::Body ? a : b;
    const ObjectTag& colliderTag = a.kind == ObjectTag::Kind::Body ? b : a;
    // With two bodies the second one lands in colliderTag, and the pair ends without a test.
    if (colliderTag.kind != ObjectTag::Kind::Collider) {
        return;
    }
    const BodyRecord& body = *bodies[static_cast<size_t>(bodyTag.slot)];
    const PairSide other = OwnSide(colliderTag.slot);
    for (int i = 0; i < static_cast<int>(body.children.size()); ++i) {
        const PairSide child = ChildSide(body, i);
        // Children can be on different layers, so the layer rule is asked for each child and not
        // once for the body.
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
    // The boxes are compared first because the exact shape test costs more.
    const bool overlapsNow = a.bounds.Overlaps(b.bounds) && ShapeOverlap::Overlaps(a.shape, b.shape);
    if (!overlapsNow) {
        if (existing != nullptr) {
            return; // it was inside and has left
        }
        // A fast mover may have crossed the other within the step: test the way it came.
        const Vector3 relative = a.sweep - b.sweep;
        // The limit is on the squared length, so a relative move under 1e-6 units counts as none.
        if (relative.SqrMagnitude() < 1e-12f) {
            return;
        }
        // Both shapes go back to where the step began. There b is held still and a makes the whole
        // relative move: sweeps of 5 and -1 along x give a move of 6.
        const WorldShape startA = a.shape.Moved(-a.sweep);
        const WorldShape startB = b.shape.Moved(-b.sweep);
        const Aabb startBoundsA = startA.Bounds();
        // The box around start and end covers the whole path: 0 to 1 shifted by 6 gives 0 to 7.
        // Only if it meets b's box is the shape swept.
        if (!startBoundsA.Union(startBoundsA.Shifted(relative)).Overlaps(startB.Bounds()) ||
            !ShapeOverlap::SweptOverlaps(startA, relative, startB)) {
            return;
        }
    }
    bool added = false;
    ContactTable::Contact& contact =
        contacts.FindOrAdd(key, static_cast<uint32_t>(a.slot), static_cast<uint32_t>(b.slot),
                           ContactTable::Kind::Trigger, added);
    // FindOrAdd can hand back an entry left by an earlier generation of these slots. It is taken
    // over as a new pair, with notified cleared so the old pair's state does not carry over.
    if (added || contact.generationA != a.generation || contact.generationB != b.generation) {
        contact.generationA = a.generation;
        contact.generationB = b.generation;
        contact.notified = false;
    }
    contact.lastStep = step;
    // False for a pair that only crossed during the step, so it is not kept alive in the next one
    // if both sides stand still.
    contact.overlapsAtEnd = overlapsNow;
}

} // namespace engine
