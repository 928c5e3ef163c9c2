/*
 * Answers ray casts and keeps Bullet's objects in line with the transforms between steps. Raycast
 * checks its input, calls SyncAll so that moves made since the last step count, and then lets
 * Bullet walk the ray with a NearestHit that filters candidates and remembers the closest one.
 * Layer and trigger rules are applied in two places, because a body's colliders can only be told
 * apart once the ray has hit one of them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

namespace {
// Keeps the end point finite when the caller passes an infinite distance.
constexpr float LongestRay = 1e6f;

// The nearest hit whose collider is on the mask's layers (and not a trigger when those are left out).
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld::Impl& world, uint32_t mask, bool hitTriggers)
        : _world(world), _mask(mask), _hitTriggers(hitTriggers) {
        // All bits are set, so Bullet's groups turn nothing away and the choice is left to
        // needsCollision.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag& tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (proxy->m_collisionFilterGroup == 0) {
            return false; // disabled
        }
        if (tag.kind == ObjectTag::Kind::Body) {
            return true; // its colliders are checked one by one
        }
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & _mask) != 0 &&
               (_hitTriggers || !tag.trigger);
    }

    // Bullet narrows its search to the fraction returned. A refused hit returns the present
    // closest fraction, so it does not hide a collider behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ObjectTag& tag = TagOf(result.m_collisionObject);
        // For a compound Bullet puts the child's index in m_triangleIndex; a plain shape has no
        // shape info and gives -1.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const int slot = _world.ResolveCollider(tag, child);
        if (slot < 0) {
            return m_closestHitFraction;
        }
        const ColliderRecord& record = *_world.colliders[static_cast<size_t>(slot)];
        const int layer = record.gameObject->Layer();
        // needsCollision lets bodies through unchecked, so their colliders are filtered here. A
        // collider on layer 3 needs bit 8 in the mask.
        if ((_mask & (1u << static_cast<uint32_t>(layer))) == 0 || (!_hitTriggers && record.trigger)) {
            return m_closestHitFraction;
        }
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            slotHit = slot;
            // A local normal is only turned by the object's rotation; its position plays no part
            // in a direction.
            normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        }
        return result.m_hitFraction;
    }

    int slotHit = -1;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    const PhysicsWorld::Impl& _world;
    uint32_t _mask;
    bool _hitTriggers;
};
} // namespace

// Does nothing during a step, which has done its own sync by then. The three sync calls run in the
// same order as in Step.
void PhysicsWorld::Impl::SyncAll() {
    if (stepping) {
        return;
    }
    ResolvePendingBodies();
    SyncColliders();
    SyncBodies();
    // The list is read but not cleared, so the next step still sees these moves.
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        if (record.enabled && !record.inCompound) {
            UpdateOwnAabb(record);
        }
    }
    for (const int slot : stalePlacements) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        // The flag decides, not the list: a record whose flag is already down is passed over.
        if (record.placementStale && record.object) {
            record.object->setWorldTransform(ToBullet(record.shape.position, record.shape.rotation));
        }
        record.placementStale = false;
    }
    stalePlacements.clear();
}

bool PhysicsWorld::Impl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (hit != nullptr) {
        *hit = RaycastHit{}; // a miss leaves nothing of an earlier hit behind
    }
    const float length = direction.Magnitude();
    // Written as negated comparisons so that a NaN length fails too. Returning before SyncAll
    // spares a useless call the cost of the sync.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) {
        return false;
    }
    const float distance = std::min(maxDistance, LongestRay);
    SyncAll();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? settings.QueriesHitTriggers()
                                 : triggers == QueryTriggerInteraction::Collide;
    // The direction need not have unit length; dividing here makes distance count in world units.
    const Vector3 along = direction / length;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + along * distance);
    NearestHit nearest(*this, static_cast<uint32_t>(layerMask), hitTriggers);
    world.rayTest(from, to, nearest);
    if (nearest.slotHit < 0) {
        return false;
    }
    if (hit != nullptr) {
        const ColliderRecord& record = *colliders[static_cast<size_t>(nearest.slotHit)];
        hit->collider = record.collider;
        hit->rigidbody = record.body >= 0 ? bodies[static_cast<size_t>(record.body)]->body : nullptr;
        // The fraction is of the shortened ray: 0.25 on a ray of 40 units is a hit at 10.
        hit->distance = nearest.m_closestHitFraction * distance;
        hit->point = origin + along * hit->distance;
        // A normal of length zero cannot be normalised, so the hit then faces back along the ray.
        hit->normal =
            FromBullet(nearest.normal.length2() > 0.0f ? nearest.normal.normalized() : -ToBullet(along));
    }
    return true;
}

// Sets the filters again for all colliders of their own and all simulated bodies, then marks them
// as changed. Without the marks EvaluatePair would keep resting pairs as they were instead of
// testing them again.
void PhysicsWorld::Impl::RefreshAllFilters() {
    for (const int slot : own) {
        SetOwnFilter(*colliders[static_cast<size_t>(slot)], false);
    }
    for (const int slot : simulated) {
        SetBodyFilter(*bodies[static_cast<size_t>(slot)], false);
    }
    for (const int slot : own) {
        MarkChanged(*colliders[static_cast<size_t>(slot)]);
    }
    for (const int slot : simulated) {
        bodies[static_cast<size_t>(slot)]->moved = true;
    }
}

} // namespace engine
