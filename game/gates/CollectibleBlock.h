#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
class Trail;
} // namespace engine

namespace Game::Scripts::UI {
class CollectibleFillArea;
}

namespace Game::Scripts::Gorvane::Collectibles {

// One small block of a collectible layer: blown off by a hit, it tumbles for a moment and then
// flies to the fill bar, where it adds blockIndex + 1, and goes back to its pool.
class CollectibleBlock final : public engine::Component {
public:
    int blockIndex = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Trail> trailRenderer;
    float explosionRadius = 3.0f;
    float explodeAngularForce = 20.0f;
    engine::Vector2 explosionForceRange{200.0f, 300.0f};
    float explodeDeadDuration = 0.4f;
    float collectAnimateDuration = 0.6f;
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve zCurve;

    static constexpr float FlightEndEulerX = 335.0f;
    static constexpr float FlightEndEulerY = 50.0f;
    static constexpr float FlightEndEulerZ = 345.0f;

    void OnEnable() override;
    void OnDisable() override;

    void ResetTrailRenderer();
    void Explode();
    void GoToUi();

    bool IsTumbling() const { return _destroyTween.IsActive(); }
    bool IsFlying() const { return _flight.IsActive(); }

    static void Declare(engine::TypeBuilder<CollectibleBlock>& type);

private:
    void Arrive();
    static UI::CollectibleFillArea* FillArea();

    engine::Tween _destroyTween;
    engine::Tween _flight;
    float _tumble = 0.0f;
};

} // namespace Game::Scripts::Gorvane::Collectibles
