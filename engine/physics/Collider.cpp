/*
 * Ties a collider's life to its entry in the physics world. OnEnable adds it, OnDisable disables
 * it but leaves the handle alone, and OnDestroy or the destructor removes it. The setters store
 * the new value first and then notify the world, and they do so only while _handle is 0 or more,
 * so changes made before the first enabling stay local.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Does nothing if OnDestroy has already run, as the handle is then -1. The subclass part is gone
// by now, so Shape() must not be called from here on.
Collider::~Collider() {
    Unregister();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    if (PhysicsWorld* world = _handle >= 0 ? Runtime::Get().FindService<PhysicsWorld>() : nullptr) {
        world->ColliderChanged(*this);
    }
}

void Collider::SetCenter(const Vector3& center) {
    if (_center == center) {
        return;
    }
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    PhysicsWorld* world = _handle >= 0 ? Runtime::Get().FindService<PhysicsWorld>() : nullptr;
    return world != nullptr ? world->AttachedBody(*this) : nullptr;
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = _handle >= 0 ? Runtime::Get().FindService<PhysicsWorld>() : nullptr) {
        world->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    Runtime::Get().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = _handle >= 0 ? Runtime::Get().FindService<PhysicsWorld>() : nullptr) {
        world->DisableCollider(*this);
    }
}

void Collider::OnDestroy() {
    Unregister();
}

void Collider::Unregister() {
    if (_handle < 0) {
        return;
    }
    if (PhysicsWorld* world = Runtime::Get().FindService<PhysicsWorld>()) {
        world->RemoveCollider(*this);
    }
    // Reset even when the world is no longer there, which makes a second call harmless.
    _handle = -1;
}

template <typename Self>
void Collider::DeclareColliderFields(TypeBuilder<Self>& type) {
    type.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
}

// The template's body is visible only in this file, so each subclass that calls it needs a line
// here or it will not link.
template void Collider::DeclareColliderFields(TypeBuilder<BoxCollider>&);
template void Collider::DeclareColliderFields(TypeBuilder<SphereCollider>&);
template void Collider::DeclareColliderFields(TypeBuilder<CapsuleCollider>&);

} // namespace engine
