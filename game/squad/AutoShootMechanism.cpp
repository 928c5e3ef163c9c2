/*
 * Keeps a target and one reserve from the shootables that enter and leave the trigger, and hands
 * out the transform to aim at. Both are held as component references and cast to IShootable when
 * read, so one that has been destroyed simply drops out.
 */
#include "game/squad/AutoShootMechanism.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/squad/IShootable.h"

namespace Game::Scripts::Gorvane::Shooting {

namespace {

engine::Component* ShootableOn(const engine::GameObject& object) {
    // Starts at index 1, so the component at index 0 is not considered.
    for (size_t i = 1; i < object.ComponentCount(); ++i) {
        engine::Component& component = object.ComponentAt(i);
        if (!component.IsBeingDestroyed() && dynamic_cast<IShootable*>(&component) != nullptr) {
            return &component;
        }
    }
    return nullptr;
}

} // namespace

void AutoShootMechanism::Declare(engine::TypeBuilder<AutoShootMechanism>&) {}

IShootable* AutoShootMechanism::Shootable(const engine::Ref<engine::Component>& holder) {
    engine::Component* component = holder.Get();
    return component != nullptr ? dynamic_cast<IShootable*>(component) : nullptr;
}

engine::Transform* AutoShootMechanism::GetShotObject() const {
    if (IShootable* target = Shootable(_shotObject)) {
        return target->Transform();
    }
    // A destroyed target may still occupy the first slot; the queued one then serves without being
    // moved up.
    if (IShootable* queued = Shootable(_shotObjectQueue)) {
        return queued->Transform();
    }
    return nullptr;
}

void AutoShootMechanism::UpdateRange(float range) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 scale = transform.LocalScale();
    // Only z changes, so the trigger keeps its width and height.
    transform.SetLocalScale({scale.x, scale.y, range});
}

void AutoShootMechanism::OnTriggerEnter(engine::Collider& other) {
    engine::Component* shootable = ShootableOn(other.GetGameObject());
    if (shootable == nullptr) {
        return;
    }
    // With both slots taken a newcomer is ignored, and has to enter again to be considered.
    if (!_shotObject) {
        _shotObject = shootable;
    } else if (!_shotObjectQueue) {
        _shotObjectQueue = shootable;
    }
}

void AutoShootMechanism::OnTriggerExit(engine::Collider& other) {
    engine::Component* shootable = ShootableOn(other.GetGameObject());
    if (shootable == nullptr) {
        return;
    }
    if (_shotObject == shootable) {
        // With A as target and B queued, A leaving makes B the target and empties the queue.
        _shotObject = _shotObjectQueue;
        _shotObjectQueue.Reset();
    } else if (_shotObjectQueue == shootable) {
        _shotObjectQueue.Reset();
    }
}

} // namespace Game::Scripts::Gorvane::Shooting
