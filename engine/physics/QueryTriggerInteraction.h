#pragma once

namespace engine {

// Whether a ray or line cast can hit trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, // Physics::QueriesHitTriggers()
    Ignore,
    Collide,
};

} // namespace engine
