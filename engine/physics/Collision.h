#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <array>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          // points from the other collider toward this one
    float separation = 0.0f; // negative while the two overlap
};

// What a component learns when a solid contact with a simulated body begins: the other side,
// the contact points and how hard the two met.
struct Collision {
    static constexpr int MaxContacts = 4;

    Ref<Collider> collider;     // the other collider
    Ref<Rigidbody> rigidbody;   // the other collider's body, if any
    Ref<Collider> thisCollider; // the collider of the receiving side
    Vector3 relativeVelocity;   // the other's velocity minus this side's, before they met
    Vector3 impulse;            // total impulse that pushed this side away in the first step
    std::array<ContactPoint, MaxContacts> contacts{};
    int contactCount = 0;
};

} // namespace engine
