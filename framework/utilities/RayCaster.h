#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/RaycastHit.h"
#include "framework/utilities/ColliderResponseEvent.h"

#include <string_view>

namespace PlimsettGame::Utilities {

// A ray or line probe that tells its listeners when the collider it meets changes: enter for a
// new collider, stay while the same one is met, exit when it is lost or replaced. It casts only
// when its owner calls CastRay or CastLine.
class RayCaster : public engine::Component {
public:
    enum class Direction { Forward = 0, Backward = 1, Up = 2, Down = 3 };
    friend void DeclareEnum(engine::EnumBuilder<Direction>& e) {
        e.Value("Forward", Direction::Forward)
            .Value("Backward", Direction::Backward)
            .Value("Up", Direction::Up)
            .Value("Down", Direction::Down);
    }

    Direction direction = Direction::Forward;
    engine::Ref<engine::Transform> startTransform; // origin and orientation of the ray, start of the line
    engine::Ref<engine::Transform> endTransform;   // end of the line
    engine::Vector3 offset;                        // added to the ray's origin (not the line's)
    float rayLength = 0.0f;
    int layerMask = 0; // only these layers are hit
    ColliderResponseEvent onRayEnter;
    ColliderResponseEvent onRayStay;
    ColliderResponseEvent onRayExit;

    // True when the ray from the start transform along `direction` meets a collider.
    bool CastRay();
    // True when the line from the start transform to the end transform meets a collider.
    bool CastLine();
    // The start transform's axis for `direction`; the zero vector without a start transform.
    engine::Vector3 GetNormalizedDirection() const;
    void ProcessCollision(engine::Collider* current);
    void DoEvent(const ColliderResponseEvent* responseEvent, engine::Collider* collider) const;
    // existingMask with the bit of the named layer set. An unknown name (layer -1) sets bit 31.
    static int GetLayerMask(std::string_view layerName, int existingMask = 0);

    // The last cast.
    const engine::RaycastHit& Hit() const { return _hit; }
    const engine::Vector3& LastDirection() const { return _direction; }
    const engine::Vector3& LastOrigin() const { return _origin; }

    static void Declare(engine::TypeBuilder<RayCaster>& type) {
        type.Field("direction", &RayCaster::direction)
            .Field("startTransform", &RayCaster::startTransform)
            .Field("endTransform", &RayCaster::endTransform)
            .Field("offset", &RayCaster::offset)
            .Field("rayLength", &RayCaster::rayLength)
            .Field("layerMask", &RayCaster::layerMask)
            .Field("onRayEnter", &RayCaster::onRayEnter)
            .Field("onRayStay", &RayCaster::onRayStay)
            .Field("onRayExit", &RayCaster::onRayExit)
            .Operation("CastRay", &RayCaster::CastRay)
            .Operation("CastLine", &RayCaster::CastLine);
    }

private:
    // The transform, or null with an error naming the missing field.
    engine::Transform* Required(const engine::Ref<engine::Transform>& transform,
                                std::string_view field) const;

    engine::Ref<engine::Collider> _previousCollider;
    engine::RaycastHit _hit;
    engine::Vector3 _direction;
    engine::Vector3 _origin;
};

} // namespace PlimsettGame::Utilities
