/*
 * Gives static access to the physics world, which is looked up anew on each call, so no state is
 * kept here. Reads of gravity, layers and the trigger setting go through the world's settings,
 * while writes go to the world. Each ray and line cast ends in the same Raycast of the world, with
 * a null hit when the caller wants only yes or no.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return Runtime::Get().Service<PhysicsWorld>();
}
} // namespace

Vector3 Physics::Gravity() {
    return World().Settings().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    World().SetGravity(gravity);
}

// The settings store which layers do collide, so the flag is turned round here and again in the
// getter.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().SetLayersCollide(layer1, layer2, !ignore);
}

// A layer outside 0 to 31 never collides, so it is reported as ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !World().Settings().LayersCollide(layer1, layer2);
}

bool Physics::QueriesHitTriggers() {
    return World().Settings().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hit);
}

// The direction is the whole span and its length is passed as the limit, so nothing beyond end is
// met. Equal points give a zero direction.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    return World().Raycast(start, end - start, Vector3::Distance(start, end), layerMask, triggers, &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    return World().Raycast(start, end - start, Vector3::Distance(start, end), layerMask, triggers, nullptr);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

} // namespace engine
