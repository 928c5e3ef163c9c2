#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleBurst.h"

namespace Game::Visuals {

// A one-off burst of glowing particles for a pooled hit effect. It fires each time its object
// becomes active, at the first frame update after that, so the caller that took it from the pool
// has placed it by then (particles fly in world space from where they were emitted).
class BurstEffect final : public engine::Component {
public:
    int burstCount = 16;
    float lifetimeMin = 0.25f;
    float lifetimeMax = 0.5f;
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    float sizeStart = 0.3f;
    float sizeEnd = 0.0f;
    engine::Color colorStart = engine::Color::White();
    engine::Color colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 1.0f;
    float drag = 0.0f;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float coneAngle = 25.0f;
    float emitRadius = 0.0f;
    bool additive = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    int ParticleCount() const;
    // Fired since this object was last made active.
    bool HasFired() const { return !_pending; }

    static void Declare(engine::TypeBuilder<BurstEffect>& type);

private:
    engine::ParticleBurst* _burst = nullptr; // on the same object, so it lives exactly as long
    bool _pending = false;
};

} // namespace Game::Visuals
