/*
 * Recycles a fixed set of shot and spark objects, made without a parent so that the running squad
 * does not carry them along. Fire takes the first idle shot, and Update moves the flying ones
 * until they have covered Range, plays a burst there and frees them. The flying flag decides who
 * owns a shot at any moment, and it changes together with the object's active state.
 */
#include "examples/track/ShotVolley.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/Trail.h"

namespace examples {

namespace {
const engine::Color ShotColor = engine::Color::FromBytes(255, 230, 120);
}

void ShotVolley::Awake() {
    // One material serves all the shots and one all the trails, so a change to either shows on the
    // whole pool.
    auto shotMaterial = engine::Material::Create(ShotColor, engine::Shading::Unlit);
    auto trailMaterial = engine::Material::Create(engine::Color::White(), engine::Shading::Unlit);
    trailMaterial->SetBlend(engine::BlendMode::Additive);
    for (int i = 0; i < PoolSize; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Shot");
        object->GetTransform().SetLocalScale({0.18f, 0.18f, 0.4f});
        auto* renderer = object->AddComponent<engine::MeshRenderer>(
            engine::Primitives::Get(engine::PrimitiveType::Sphere), shotMaterial);
        renderer->SetCastShadows(false);
        auto* trail = object->AddComponent<engine::Trail>();
        trail->SetSharedMaterial(trailMaterial);
        trail->SetWidths(0.16f, 0.0f);
        trail->SetColors(ShotColor, {1.0f, 0.5f, 0.2f, 0.0f});
        // At ShotSpeed 30 a lifetime of 0.18 s gives a streak about 5.4 units long.
        trail->SetLifetime(0.18f);
        object->SetActive(false);
        _shots.push_back({object});
    }
    auto sparkMaterial = engine::Material::Create(engine::Color::White(), engine::Shading::Unlit);
    sparkMaterial->SetBlend(engine::BlendMode::Additive);
    for (int i = 0; i < BurstCount; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Sparks");
        engine::ParticleSettings settings;
        settings.burstCount = 14;
        settings.speedMin = 2.0f;
        settings.speedMax = 6.0f;
        settings.sizeStart = 0.3f;
        settings.gravity = 1.2f;
        settings.shape = engine::ParticleShape::Hemisphere;
        settings.colorStart = ShotColor;
        settings.colorEnd = {1.0f, 0.35f, 0.1f, 0.0f};
        auto* burst = object->AddComponent<engine::ParticleBurst>(settings);
        burst->SetSharedMaterial(sparkMaterial);
        _bursts.push_back(burst);
    }
}

void ShotVolley::Fire(const engine::Vector3& muzzle) {
    for (Shot& shot : _shots) {
        if (shot.flying) {
            continue;
        }
        shot.object->GetTransform().SetPosition(muzzle);
        shot.object->SetActive(true);
        // Clearing comes after the move to the muzzle, or the trail would still hold points from
        // where this shot last ended and draw a streak back to them.
        shot.object->GetComponent<engine::Trail>()->Clear();
        shot.travelled = 0.0f;
        shot.flying = true;
        return;
    }
}

void ShotVolley::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Shot& shot : _shots) {
        if (!shot.flying) {
            continue;
        }
        engine::Transform& transform = shot.object->GetTransform();
        transform.Translate({0.0f, 0.0f, ShotSpeed * dt}, engine::Space::World);
        // The distance is summed apart from the position, so the range counts from the muzzle
        // wherever the shot was fired: 14 units at 30 a second is about 0.47 s of flight.
        shot.travelled += ShotSpeed * dt;
        if (shot.travelled >= Range) {
            // Bursts are taken in turn: with 8 of them the ninth hit uses the first again, even if
            // its sparks are still in the air.
            engine::ParticleBurst* burst = _bursts[static_cast<size_t>(_nextBurst++) % _bursts.size()];
            burst->GetTransform().SetPosition(transform.Position());
            burst->Play();
            shot.flying = false;
            shot.object->SetActive(false);
        }
    }
}

} // namespace examples
