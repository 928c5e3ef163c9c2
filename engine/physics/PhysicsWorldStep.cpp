/*
 * Runs one physics step: takes in changed transforms, lets Bullet simulate, writes moved bodies
 * back, settles the contacts and then delivers events. The sync methods fill the changed list and
 * the moved and fresh flags, PrepareDetection turns these into velocities and start poses, and
 * FinishStep clears them once the contacts are settled. Colliders with an object of their own and
 * simulated bodies are kept in separate lists and handled apart throughout.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace engine {

// A call made from inside a step or while events are being delivered is dropped, as is a time of
// zero or less.
void PhysicsWorld::Impl::Step(float deltaSeconds) {
    if (stepping || delivering || deltaSeconds <= 0.0f) {
        return;
    }
    stepping = true;
    // Raised before any pair is tested, since contacts are stamped with this number.
    ++step;
    stepSeconds = deltaSeconds;
    ResolvePendingBodies();
    SyncColliders();
    SyncBodies();
    PrepareDetection(deltaSeconds);
    // With 0 substeps Bullet takes the whole time as one step instead of cutting it into fixed
    // ones.
    world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        // A sleeping body has not moved, so its transform is left untouched.
        if (body.rigid->isActive()) {
            WriteBack(body);
        }
    }
    CollectSolidContacts();
    SweepContacts();
    FinishStep();
    // Lowered before the events go out, because SyncAll does nothing while it is set and a ray
    // cast from a handler would see old placements.
    stepping = false;
    DeliverEvents();
}

void PhysicsWorld::Impl::SyncColliders() {
    slotScratch.clear();
    for (const int slot : own) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        const int layer = record.gameObject->Layer();
        // A collider is skipped only if its transform, its settings and its layer are all as they
        // were at the last sync.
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
            // Only noted here; Attach runs after the walk over own has ended.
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
        // Stops at the first child that differs, as one is enough. childStamps must stay in step
        // with children, entry for entry.
        for (size_t i = 0; i < body.children.size() && !rebuild; ++i) {
            const ColliderRecord& child = *colliders[static_cast<size_t>(body.children[i])];
            rebuild = child.transform->ChangeStamp() != body.childStamps[i] || child.dirty;
        }
        if (rebuild) {
            // Moved by its transform, or its colliders changed: carry on from there.
            RebuildCompound(body);
            // A sleeping body would otherwise not react to its new place or shape.
            body.rigid->activate(true);
            body.moved = true;
            // Makes PrepareDetection start the sweep at the new pose. A body set from x = 0 to x =
            // 100 then touches no trigger in between.
            body.fresh = true;
        }
    }
}

void PhysicsWorld::Impl::PrepareDetection(float deltaSeconds) {
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        // Triggers push nothing, and colliders in a compound move with their body.
        if (!record.enabled || record.inCompound || record.trigger) {
            continue;
        }
        // A solid collider moved by its transform pushes bodies with the velocity of that move.
        btVector3 linear(0.0f, 0.0f, 0.0f);
        btVector3 angular(0.0f, 0.0f, 0.0f);
        const btTransform now = record.object->getWorldTransform();
        if (!record.fresh &&
            (SweepBetween(record.stepStartPosition, record.shape.position) != Vector3::Zero() ||
             record.stepStartRotation != record.shape.rotation)) {
            // The velocity is the move divided by the step time: 0.5 units in 0.02 s gives 25
            // units per second. A fresh collider skips this and keeps zero, so its first placement
            // does not push.
            btTransformUtil::calculateVelocity(ToBullet(record.stepStartPosition, record.stepStartRotation),
                                               now, deltaSeconds, linear, angular);
        }
        record.object->setLinearVelocity(linear);
        record.object->setAngularVelocity(angular);
        record.object->setInterpolationWorldTransform(now);
        record.object->forceActivationState(ACTIVE_TAG);
        // Tells SyncColliders to take the velocity away again in the first step without a move.
        record.moving = true;
    }
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        // Taken before Bullet moves the body, so the trigger tests use the pose at which this
        // step's collisions are found.
        body.detectNow = body.rigid->getWorldTransform();
        body.detectFrom = body.fresh ? body.detectNow : body.detectFrom;
        // An exact comparison: the smallest difference counts as a move.
        body.moved = body.moved || !(body.detectFrom == body.detectNow);
        // Saved now because solving the contacts changes it.
        body.velocityBefore = body.rigid->getLinearVelocity();
    }
}

// Refreshes the boxes of changed colliders and of active bodies with a filter mask. Sleeping
// bodies keep the box they have.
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

// Makes the end of this step the start of the next. It has to come after the contacts are settled,
// as it wipes the flags and sweeps the pair tests read.
void PhysicsWorld::Impl::FinishStep() {
    movedLastStep = static_cast<int>(changed.size());
    for (const int slot : changed) {
        ColliderRecord& record = *colliders[static_cast<size_t>(slot)];
        record.changed = false;
        record.fresh = false;
        record.stepStartPosition = record.shape.position;
        record.stepStartRotation = record.shape.rotation;
        // The way travelled is done with, so the box shrinks back to the present place.
        record.sweptBounds = record.bounds;
    }
    changed.clear();
    for (const int slot : simulated) {
        BodyRecord& body = *bodies[static_cast<size_t>(slot)];
        body.moved = false;
        body.fresh = false;
        // Sweeps join without a gap: a body detected at 3 and then at 5 sweeps from 3 to 5.
        body.detectFrom = body.detectNow;
    }
}

} // namespace engine
