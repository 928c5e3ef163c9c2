/*
 * Casts a ray or a line through the physics engine and turns the outcome into enter, stay and exit
 * events. Both casts resolve their transforms, store the hit and pass its collider, null on a
 * miss, to ProcessCollision, which compares it with the collider remembered from the cast before.
 * They share that memory, so a line cast after a ray cast is judged against what the ray met.
 */
#include "framework/utilities/RayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <string>

namespace PlimsettGame::Utilities {

bool RayCaster::CastRay() {
    const engine::Transform* start = Required(startTransform, "startTransform");
    // Leaves before ProcessCollision, so the last hit and the remembered collider stay as they
    // were and no exit event is sent.
    if (start == nullptr) {
        return false;
    }
    _direction = GetNormalizedDirection();
    _origin = start->Position() + offset;
    // Emptied first, so nothing from the cast before can pass for a result of this one.
    _hit = {};
    engine::Physics::Raycast(_origin, _direction, _hit, rayLength, layerMask);
    engine::Collider* current = _hit.collider.Get();
    ProcessCollision(current);
    return current != nullptr;
}

bool RayCaster::CastLine() {
    const engine::Transform* start = Required(startTransform, "startTransform");
    const engine::Transform* end = Required(endTransform, "endTransform");
    if (start == nullptr || end == nullptr) {
        return false;
    }
    _hit = {};
    engine::Physics::Linecast(start->Position(), end->Position(), _hit, layerMask);
    engine::Collider* current = _hit.collider.Get();
    ProcessCollision(current);
    return current != nullptr;
}

engine::Vector3 RayCaster::GetNormalizedDirection() const {
    const engine::Transform* start = Required(startTransform, "startTransform");
    if (start == nullptr) {
        return engine::Vector3::Zero();
    }
    switch (direction) {
    case Direction::Forward:
        return start->Forward();
    case Direction::Backward:
        return -start->Forward();
    case Direction::Up:
        return start->Up();
    case Direction::Down:
        return -start->Up();
    }
    return start->Forward(); // an authored number outside the enumeration
}

void RayCaster::ProcessCollision(engine::Collider* current) {
    engine::Collider* previous = _previousCollider.Get();
    if (current == nullptr) {
        if (previous != nullptr) {
            DoEvent(&onRayExit, previous);
        }
    } else if (current == previous) {
        DoEvent(&onRayStay, current);
    } else {
        if (previous != nullptr) {
            // Going straight from collider A to B sends exit for A, then enter for B, within the
            // same cast.
            DoEvent(&onRayExit, previous);
        }
        DoEvent(&onRayEnter, current);
    }
    // Set after the events: a listener that casts again from its handler still compares with the
    // old collider, and this line then overwrites what that inner cast remembered.
    _previousCollider = current;
}

void RayCaster::DoEvent(const ColliderResponseEvent* responseEvent, engine::Collider* collider) const {
    if (responseEvent != nullptr) {
        responseEvent->Invoke(engine::Ref<engine::Collider>(collider));
    }
}

int RayCaster::GetLayerMask(std::string_view layerName, int existingMask) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // The shift count wraps at 32, as the layer index -1 of an unknown name shows.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    // Or-ing keeps the layers already in the mask: layer 3 added to mask 1 gives 8 | 1 = 9.
    return static_cast<int>(static_cast<uint32_t>(existingMask) | bit);
}

engine::Transform* RayCaster::Required(const engine::Ref<engine::Transform>& transform,
                                       std::string_view field) const {
    engine::Transform* found = transform.Get();
    if (found == nullptr) {
        engine::Log::Error(TypeName(),
                           GetGameObject().Name() + ": cannot cast without " + std::string(field) + ".");
    }
    return found;
}

} // namespace PlimsettGame::Utilities
