#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// The nearest collider a ray or line met. The references read as absent once the collider or
// body is destroyed, so a hit may be kept across frames.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // the body the collider is attached to, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

} // namespace engine
