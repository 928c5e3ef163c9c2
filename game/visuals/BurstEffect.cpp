/*
 * Turns the authored numbers into a particle burst once, in Awake, and plays that burst once per
 * activation. Enabling only raises a flag and clears old particles; the next Update lowers the
 * flag and plays. The settings are a snapshot, so changing a field after Awake does not alter the
 * burst.
 */
#include "game/visuals/BurstEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/visuals/MaterialLibrary.h"

namespace Game::Visuals {

void BurstEffect::Declare(engine::TypeBuilder<BurstEffect>& type) {
    type.Field("burstCount", &BurstEffect::burstCount)
        .Field("lifetimeMin", &BurstEffect::lifetimeMin)
        .Field("lifetimeMax", &BurstEffect::lifetimeMax)
        .Field("speedMin", &BurstEffect::speedMin)
        .Field("speedMax", &BurstEffect::speedMax)
        .Field("sizeStart", &BurstEffect::sizeStart)
        .Field("sizeEnd", &BurstEffect::sizeEnd)
        .Field("colorStart", &BurstEffect::colorStart)
        .Field("colorEnd", &BurstEffect::colorEnd)
        .Field("gravity", &BurstEffect::gravity)
        .Field("drag", &BurstEffect::drag)
        .Field("shape", &BurstEffect::shape)
        .Field("coneAngle", &BurstEffect::coneAngle)
        .Field("emitRadius", &BurstEffect::emitRadius)
        .Field("additive", &BurstEffect::additive);
}

void BurstEffect::Awake() {
    engine::ParticleSettings settings;
    // A negative count becomes 0, while the capacity set below stays at least 1: -3 gives a burst
    // of 0 with room for 1, and 16 gives 16 and 16.
    settings.burstCount = burstCount > 0 ? burstCount : 0;
    settings.lifetimeMin = lifetimeMin;
    // A maximum below the minimum is raised to it, so the range is never reversed: 0.5 and 0.2
    // become 0.5 to 0.5. Speed follows the same rule.
    settings.lifetimeMax = lifetimeMax > lifetimeMin ? lifetimeMax : lifetimeMin;
    settings.speedMin = speedMin;
    settings.speedMax = speedMax > speedMin ? speedMax : speedMin;
    settings.sizeStart = sizeStart;
    settings.sizeEnd = sizeEnd;
    settings.colorStart = colorStart;
    settings.colorEnd = colorEnd;
    settings.gravity = gravity;
    settings.drag = drag;
    settings.shape = shape;
    settings.coneAngle = coneAngle;
    settings.emitRadius = emitRadius;
    settings.duration = 0.1f;
    settings.maxParticles = settings.burstCount > 0 ? settings.burstCount : 1;
    _burst = GetGameObject().AddComponent<engine::ParticleBurst>(settings);
    MaterialLibrary::Look look;
    // The look keeps its default white, so bursts with the same blend mode share one material;
    // their own colours travel in the particle settings.
    look.shading = engine::Shading::Unlit;
    look.blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    _burst->SetSharedMaterial(MaterialLibrary::Get().Find(look));
    _burst->SetCastShadows(false);
}

void BurstEffect::OnEnable() {
    _pending = true;
    if (_burst != nullptr) {
        _burst->Clear(); // a reused instance must not show the last hit's particles elsewhere
    }
}

void BurstEffect::Update() {
    if (!_pending || _burst == nullptr) {
        return;
    }
    // Lowered before playing, so later updates return early until OnEnable raises it again.
    _pending = false;
    _burst->Play();
}

int BurstEffect::ParticleCount() const {
    return _burst != nullptr ? _burst->ParticleCount() : 0;
}

} // namespace Game::Visuals
