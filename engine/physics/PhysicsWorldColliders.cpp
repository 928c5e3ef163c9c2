/*
 * Gives every registered collider a slot, a record with its world-space shape and a Bullet object,
 * and decides whether that object or a simulated body's compound stands for it. AddCollider builds
 * the record, Attach finds the governing body, UpdateMode picks between the two forms, and
 * SetOwnFilter opens the object's broadphase proxy to pairs or parks it. Placement flows from the
 * transform through RefreshPlacement into shape, bounds and Bullet. Records stay in their slots
 * after their colliders leave, and a rising generation tells successive users of a slot apart.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bullet's default box margin, smaller for thin boxes so that their faces stay where they are.
constexpr float BoxMargin = 0.04f;
// How far ahead the broadphase box of a moving collider reaches, in steps of its last motion and
// at most in distance: a longer box is refreshed less often but meets more boxes.
constexpr float LookaheadSteps = 32.0f;
constexpr float LookaheadReach = 16.0f;
constexpr float FatMargin = 0.05f;

// Moves the last entry into the gap, so list order is not kept: removing index 0 from {4, 7, 9}
// leaves {9, 7}, and record 9 gets index 0. The index is cleared last because, when the removed
// entry is itself the last one, the record update writes to that same field.
void RemoveFromList(std::vector<int>& list, int& index,
                    std::vector<std::unique_ptr<ColliderRecord>>& records) {
    if (index < 0) {
        return;
    }
    const int last = list.back();
    list[static_cast<size_t>(index)] = last;
    records[static_cast<size_t>(last)]->ownIndex = index;
    list.pop_back();
    index = -1;
}
} // namespace

// The back pointer check catches a handle left over from before the slot was reset or given to
// another collider; the range check alone would return the wrong record.
ColliderRecord* PhysicsWorld::Impl::RecordOf(const Collider& collider) const {
    const int slot = collider.PhysicsHandle();
    if (slot < 0 || static_cast<size_t>(slot) >= colliders.size()) {
        return nullptr;
    }
    ColliderRecord* record = colliders[static_cast<size_t>(slot)].get();
    return record != nullptr && record->collider == &collider ? record : nullptr;
}

btCollisionShape* PhysicsWorld::Impl::ShapeOf(ColliderRecord& record) {
    return std::visit(
        [](auto& shape) -> btCollisionShape* {
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, std::monostate>) {
                return nullptr;
            } else {
                return &shape;
            }
        },
        record.storage);
}

// Registers the collider on the first call and enables it whenever it is found disabled. A
// disabled collider keeps its record and Bullet object, so enabling it again skips the first half.
void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    ColliderRecord* record = RecordOf(collider);
    if (record == nullptr) {
        int slot;
        if (!freeColliders.empty()) {
            slot = freeColliders.back();
            freeColliders.pop_back();
        } else {
            slot = static_cast<int>(colliders.size());
            colliders.push_back(nullptr);
        }
        auto& owned = colliders[static_cast<size_t>(slot)];
        // A freed slot keeps its record, reset when its collider left.
        if (!owned) {
            owned = std::make_unique<ColliderRecord>();
        }
        record = owned.get();
        record->collider = &collider;
        record->transform = &collider.GetTransform();
        record->gameObject = &collider.GetGameObject();
        record->tag.slot = slot;
        record->tag.owner = record;
        collider._handle = slot;
        // Forces the full path through RefreshPlacement, which builds the shape that the Bullet
        // constructor below needs. There is no object yet, so that refresh stops after the bounds.
        record->dirty = true;
        RefreshPlacement(*record);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, ShapeOf(*record));
        record->object = std::make_unique<btRigidBody>(info);
        record->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        record->object->setUserPointer(&record->tag);
        record->object->forceActivationState(ISLAND_SLEEPING);
        record->object->setWorldTransform(ToBullet(record->shape.position, record->shape.rotation));
        world.addCollisionObject(record->object.get(), 0, 0);
    }
    if (record->enabled) {
        return;
    }
    record->enabled = true;
    record->layer = record->gameObject->Layer();
    record->trigger = collider.IsTrigger();
    record->tag.trigger = record->trigger;
    record->parent = record->transform->Parent();
    RefreshPlacement(*record);
    record->stepStartPosition = record->shape.position;
    record->stepStartRotation = record->shape.rotation;
    record->fresh = true;
    UpdateSweptBounds(*record);
    Attach(*record);
    // UpdateMode returns early when the collider was not in a compound and still is not, as with
    // no body above it, so the own list entry is made here. The index check prevents a second
    // entry.
    if (!record->inCompound) {
        if (record->ownIndex < 0) {
            record->ownIndex = static_cast<int>(own.size());
            own.push_back(record->tag.slot);
        }
        SetOwnFilter(*record, true);
    }
    MarkChanged(*record);
}

void PhysicsWorld::Impl::DisableCollider(ColliderRecord& record) {
    if (!record.enabled) {
        return;
    }
    record.enabled = false;
    // Contacts and queued events carry the generation they were made with, so this makes Live
    // reject the old ones.
    ++record.generation;
    if (record.body >= 0) {
        BodyRecord& body = *bodies[static_cast<size_t>(record.body)];
        body.colliders.erase(std::remove(body.colliders.begin(), body.colliders.end(), record.tag.slot),
                             body.colliders.end());
        record.body = -1;
        record.tag.body = -1;
        if (record.inCompound) {
            record.inCompound = false;
            RebuildCompound(body);
        }
    }
    RemoveFromList(own, record.ownIndex, colliders);
    SetOwnFilter(record, false);
    if (record.moving) {
        record.object->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        record.object->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        record.moving = false;
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    ColliderRecord* record = RecordOf(collider);
    if (record == nullptr) {
        return;
    }
    DisableCollider(*record);
    const int slot = record->tag.slot;
    changed.erase(std::remove(changed.begin(), changed.end(), slot), changed.end());
    world.removeCollisionObject(record->object.get());
    // The reset would restart the generation at 1 and let old contacts match the slot's next user.
    // An enabled collider of generation 1 becomes 2 in DisableCollider and leaves the slot at 3.
    const uint32_t generation = record->generation + 1;
    *record = ColliderRecord();
    record->generation = generation;
    freeColliders.push_back(slot);
}

void PhysicsWorld::Impl::ColliderChanged(ColliderRecord& record) {
    record.dirty = true;
    const bool trigger = record.collider->IsTrigger();
    if (trigger != record.trigger) {
        record.trigger = trigger;
        record.tag.trigger = trigger;
        UpdateMode(record);
        if (!record.inCompound) {
            // Group and mask do not depend on the trigger flag, so without force the call could
            // return early and keep pairs made under the old flag.
            SetOwnFilter(record, true);
        }
    }
    if (record.inCompound) {
        bodies[static_cast<size_t>(record.body)]->compoundDirty = true;
    }
    MarkChanged(record);
}

void PhysicsWorld::Impl::MarkChanged(ColliderRecord& record) {
    if (!record.changed && !record.inCompound) {
        record.changed = true;
        changed.push_back(record.tag.slot);
    }
}

// Takes a short path when only position or rotation changed, and rebuilds the shape when the scale
// or settings did. The swept bounds are computed against the current step start, so a caller that
// then moves the start must update them again.
void PhysicsWorld::Impl::RefreshPlacement(ColliderRecord& record) {
    const Transform& transform = *record.transform;
    record.stamp = transform.ChangeStamp();
    if (record.dirty) {
        record.centre = record.collider->Center();
    }
    const Vector3 centre = transform.TransformPoint(record.centre);
    const Vector3 scale = transform.LossyScale();
    if (!record.dirty && scale == record.lossyScale) {
        // Moved only: the usual case, every step for a flying projectile.
        record.shape.position = centre;
        record.shape.rotation = transform.Rotation();
    } else {
        const WorldShape shape =
            WorldShape::Make(record.collider->Shape(), centre, transform.Rotation(), scale);
        // A new scale can still give the same dimensions, and then the Bullet shape is kept. The
        // dirty flag counts as resized, so it is read here before being cleared.
        const bool resized =
            shape.kind != record.shape.kind || shape.halfExtents != record.shape.halfExtents ||
            shape.radius != record.shape.radius || shape.halfHeight != record.shape.halfHeight ||
            shape.axis != record.shape.axis || record.dirty;
        record.shape = shape;
        record.lossyScale = scale;
        record.dirty = false;
        if (resized) {
            ApplyShape(record);
        }
    }
    record.bounds = record.shape.Bounds();
    UpdateSweptBounds(record);
    if (!record.object) {
        return;
    }
    if (record.trigger) {
        // Only casts read a trigger's Bullet placement: the step tests triggers on its own.
        if (!record.placementStale) {
            record.placementStale = true;
            stalePlacements.push_back(record.tag.slot);
        }
        return;
    }
    record.object->setWorldTransform(ToBullet(record.shape.position, record.shape.rotation));
}

// Squares are compared to avoid a root: a move of 3 units is swept, while one of 12 gives 144
// against 100 and counts as a jump with no sweep.
Vector3 PhysicsWorld::Impl::SweepOf(const ColliderRecord& record) {
    const Vector3 sweep = record.shape.position - record.stepStartPosition;
    return record.fresh || sweep.SqrMagnitude() > MaxSweepDistance * MaxSweepDistance ? Vector3::Zero()
                                                                                      : sweep;
}

void PhysicsWorld::Impl::UpdateSweptBounds(ColliderRecord& record) {
    record.sweptBounds = record.bounds.Union(record.bounds.Shifted(-SweepOf(record)));
}

void PhysicsWorld::Impl::ApplyShape(ColliderRecord& record) {
    const WorldShape& shape = record.shape;
    // The type has to be read before the switch, because emplace destroys the shape this pointer
    // leads to.
    const btCollisionShape* before = ShapeOf(record);
    const int typeBefore = before != nullptr ? before->getShapeType() : -1;
    switch (shape.kind) {
    case ColliderShapeKind::Box: {
        btBoxShape& box = record.storage.emplace<btBoxShape>(ToBullet(shape.halfExtents));
        const float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        // Half extents of 0.5, 0.01 and 0.5 get a margin of 0.01; a larger one would exceed the
        // thin side. A cube of 0.5 keeps 0.04.
        box.setMargin(std::min(BoxMargin, smallest));
        break;
    }
    case ColliderShapeKind::Sphere:
        record.storage.emplace<btSphereShape>(shape.radius);
        break;
    case ColliderShapeKind::Capsule:
        // Bullet measures capsule height between the centres of the two caps, so a half height of
        // 0.5 with radius 0.5 passes 1 and makes a capsule 2 long overall. Any axis but 0 and 2 is
        // taken as y.
        if (shape.axis == 0) {
            record.storage.emplace<btCapsuleShapeX>(shape.radius, 2.0f * shape.halfHeight);
        } else if (shape.axis == 2) {
            record.storage.emplace<btCapsuleShapeZ>(shape.radius, 2.0f * shape.halfHeight);
        } else {
            record.storage.emplace<btCapsuleShape>(shape.radius, 2.0f * shape.halfHeight);
        }
        break;
    }
    btCollisionShape* after = ShapeOf(record);
    if (record.object) {
        record.object->setCollisionShape(after);
        if (after->getShapeType() != typeBefore && record.object->getBroadphaseHandle() != nullptr) {
            // Pair algorithms are chosen by shape type.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(record.object->getBroadphaseHandle(),
                                                                      &dispatcher);
        }
    }
    if (record.inCompound) {
        bodies[static_cast<size_t>(record.body)]->compoundDirty = true;
    }
}

// Climbs from the collider's own object to the root, so the nearest enabled body wins. A disabled
// or unregistered body does not end the search; one further up can still take the collider.
int PhysicsWorld::Impl::FindBodyFor(const ColliderRecord& record) const {
    for (const Transform* at = record.transform; at != nullptr; at = at->Parent()) {
        const Rigidbody* body = at->GetGameObject().GetComponent<Rigidbody>();
        if (body == nullptr) {
            continue;
        }
        const BodyRecord* found = RecordOf(*body);
        if (found != nullptr && found->enabled) {
            return body->PhysicsHandle();
        }
    }
    return -1;
}

void PhysicsWorld::Impl::Attach(ColliderRecord& record) {
    const int body = FindBodyFor(record);
    if (body == record.body) {
        UpdateMode(record);
        return;
    }
    if (record.body >= 0) {
        BodyRecord& old = *bodies[static_cast<size_t>(record.body)];
        old.colliders.erase(std::remove(old.colliders.begin(), old.colliders.end(), record.tag.slot),
                            old.colliders.end());
        const bool wasInCompound = record.inCompound;
        record.inCompound = false;
        record.body = -1;
        if (wasInCompound) {
            RebuildCompound(old);
        }
    }
    record.body = body;
    record.tag.body = body;
    if (body >= 0) {
        bodies[static_cast<size_t>(body)]->colliders.push_back(record.tag.slot);
    }
    UpdateMode(record);
    // The tag names another body now while group and mask may be unchanged, so force is needed to
    // drop the old pairs and search again.
    if (!record.inCompound) {
        SetOwnFilter(record, true);
    }
}

// Only an enabled, solid collider on a simulated body joins the compound; a trigger there keeps
// its own object. The flag is switched before the other calls because SetOwnFilter and MarkChanged
// read it.
void PhysicsWorld::Impl::UpdateMode(ColliderRecord& record) {
    BodyRecord* body = record.body >= 0 ? bodies[static_cast<size_t>(record.body)].get() : nullptr;
    const bool compound = record.enabled && body != nullptr && body->simulated && !record.trigger;
    if (compound == record.inCompound) {
        return;
    }
    record.inCompound = compound;
    if (compound) {
        RemoveFromList(own, record.ownIndex, colliders);
        record.changed = false;
        changed.erase(std::remove(changed.begin(), changed.end(), record.tag.slot), changed.end());
        SetOwnFilter(record, false);
    } else if (record.enabled) {
        record.ownIndex = static_cast<int>(own.size());
        own.push_back(record.tag.slot);
        RefreshPlacement(record);
        record.stepStartPosition = record.shape.position;
        record.stepStartRotation = record.shape.rotation;
        record.fresh = true;
        UpdateSweptBounds(record);
        SetOwnFilter(record, true);
        MarkChanged(record);
    }
    if (body != nullptr) {
        RebuildCompound(*body);
    }
}

// The group is a single bit, 8 for layer 3, so layers must lie in 0 to 31. Disabled colliders and
// compound members get zero for both values, which parks the proxy.
void PhysicsWorld::Impl::SetOwnFilter(ColliderRecord& record, bool force) {
    btBroadphaseProxy* proxy = record.object->getBroadphaseHandle();
    const bool active = record.enabled && !record.inCompound;
    const uint32_t group = active ? 1u << static_cast<uint32_t>(record.layer) : 0u;
    const uint32_t mask = active ? settings.CollisionMask(record.layer) : 0u;
    if (!force && group == record.filterGroup && mask == record.filterMask) {
        return;
    }
    if (record.filterMask != 0) {
        broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    }
    record.filterGroup = group;
    record.filterMask = mask;
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    if (mask != 0) {
        // A proxy only finds its partners when it moves: make it look again.
        const Aabb fat = record.bounds.Expanded(FatMargin);
        record.fat = fat;
        broadphase.setAabbForceUpdate(proxy, ToBullet(fat.min), ToBullet(fat.max), &dispatcher);
        // The forced update also writes the enlarged box into the proxy, so the true bounds have
        // to go in afterwards.
        SetTightBounds(*proxy, record.sweptBounds);
    } else if (!record.collider->IsBeingDestroyed()) {
        // A collider being destroyed leaves the broadphase when its destroy hook runs.
        ParkProxy(proxy, record.tag.slot, false);
    }
}

void PhysicsWorld::Impl::ParkProxy(btBroadphaseProxy* proxy, int slot, bool body) {
    // Far below the world, each in its own place, so that the broadphase never looks at it. The
    // places are scattered: boxes lined up in order would grow the broadphase tree into a chain.
    uint32_t hash = static_cast<uint32_t>(slot) * 2u + (body ? 1u : 0u);
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    hash *= 0x846ca68bu;
    hash ^= hash >> 16;
    // Ten bits each choose x and z, from 0 to 4092 in steps of 4, which leaves 3 units between
    // neighbouring boxes 1 unit wide.
    const btVector3 place(static_cast<float>(hash & 1023u) * 4.0f, -1e5f,
                          static_cast<float>((hash >> 10) & 1023u) * 4.0f);
    const btVector3 extent(0.5f, 0.5f, 0.5f);
    broadphase.setAabb(proxy, place - extent, place + extent, &dispatcher);
}

// Changes the tree only when the swept box has left the enlarged one, but refreshes the proxy's
// true bounds either way. A zero mask means a parked proxy, which must stay put.
void PhysicsWorld::Impl::UpdateOwnAabb(ColliderRecord& record) {
    if (record.filterMask == 0) {
        return;
    }
    const Aabb& swept = record.sweptBounds;
    btBroadphaseProxy& proxy = *record.object->getBroadphaseHandle();
    if (!record.fat.Contains(swept)) {
        const Vector3 sweep = SweepOf(record);
        const float distance = sweep.Magnitude();
        // At 0.1 units a step, 32 steps make 3.2 and the full lookahead holds; at 2 units they
        // would make 64, so it is cut to 16 / 2 = 8 steps. Zero distance takes the other branch
        // and is not divided by.
        const float ahead =
            distance * LookaheadSteps > LookaheadReach ? LookaheadReach / distance : LookaheadSteps;
        record.fat = swept.Union(record.bounds.Shifted(sweep * ahead)).Expanded(FatMargin);
        broadphase.setAabb(&proxy, ToBullet(record.fat.min), ToBullet(record.fat.max), &dispatcher);
    }
    SetTightBounds(proxy, swept);
}

void PhysicsWorld::Impl::SetTightBounds(btBroadphaseProxy& proxy, const Aabb& bounds) {
    // The tree keeps the enlarged box in its own leaf; the proxy's copy, which the tree does not
    // read again, carries the true one, so that pair tests can reject without further lookups.
    proxy.m_aabbMin = ToBullet(bounds.min);
    proxy.m_aabbMax = ToBullet(bounds.max);
}

} // namespace engine
