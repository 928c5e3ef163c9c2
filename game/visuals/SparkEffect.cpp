/*
 * Throws a handful of glowing trails out from a point and moves them by hand under gravity. Awake
 * makes the child trails once, OnEnable resets them and marks a launch as pending, and the next
 * Update launches them. Later updates move the sparks until flightTime is reached, so enabling the
 * object again replays the effect with the same children.
 */
#include "game/visuals/SparkEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Trail.h"
#include "game/visuals/MaterialLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Visuals {

namespace {
constexpr float StandardGravity = 9.81f;
} // namespace

void SparkEffect::Declare(engine::TypeBuilder<SparkEffect>& type) {
    type.Field("sparkCount", &SparkEffect::sparkCount)
        .Field("speedMin", &SparkEffect::speedMin)
        .Field("speedMax", &SparkEffect::speedMax)
        .Field("flightTime", &SparkEffect::flightTime)
        .Field("gravity", &SparkEffect::gravity)
        .Field("upwardBias", &SparkEffect::upwardBias)
        .Field("trailTime", &SparkEffect::trailTime)
        .Field("width", &SparkEffect::width)
        .Field("colorStart", &SparkEffect::colorStart)
        .Field("colorEnd", &SparkEffect::colorEnd);
}

void SparkEffect::Awake() {
    // A negative count gives no sparks and a large one stops at 32.
    const int count = std::clamp(sparkCount, 0, 32);
    _sparks.resize(static_cast<size_t>(count));
    MaterialLibrary::Look look;
    look.shading = engine::Shading::Unlit;
    look.blend = engine::BlendMode::Additive;
    // One material serves all the sparks; their colours are set on the trails.
    const std::shared_ptr<engine::Material> material = MaterialLibrary::Get().Find(look);
    for (Spark& spark : _sparks) {
        engine::GameObject* child = engine::GameObject::Create("Spark", &GetTransform());
        spark.trail = child->AddComponent<engine::Trail>();
        spark.trail->SetLifetime(trailTime);
        spark.trail->SetWidths(width, 0.0f);
        spark.trail->SetColors(colorStart, colorEnd);
        spark.trail->SetMinVertexDistance(0.05f);
        spark.trail->SetMaxPoints(24);
        spark.trail->SetSharedMaterial(material);
        spark.trail->SetCastShadows(false);
    }
}

// Only prepares the launch. Positions and directions are chosen in Update, from wherever the
// object is by then.
void SparkEffect::OnEnable() {
    _pending = true;
    for (Spark& spark : _sparks) {
        spark.trail->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        spark.trail->SetEmitting(false);
        spark.trail->Clear();
    }
}

void SparkEffect::Launch() {
    const engine::Vector3 origin = GetTransform().Position();
    const float bias = std::clamp(upwardBias, 0.0f, 1.0f);
    for (Spark& spark : _sparks) {
        // A random direction on the sphere, its downward half folded up by the bias.
        const float z = engine::Random::Range(-1.0f, 1.0f);
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        engine::Vector3 direction{ring * std::cos(angle), z, ring * std::sin(angle)};
        if (direction.y < 0.0f) {
            // For y = -0.8, bias 0 keeps -0.8, bias 0.5 gives 0 (level) and bias 1 gives 0.8.
            direction.y *= 1.0f - 2.0f * bias;
        }
        spark.position = origin;
        // Changing y shortened the vector, so it is normalized before the speed is applied. A
        // speedMax below speedMin counts as speedMin.
        spark.velocity =
            direction.Normalized() * engine::Random::Range(speedMin, std::max(speedMin, speedMax));
        spark.trail->GetTransform().SetPosition(origin);
        // Cleared after the move, so no streak is drawn from the old place to the origin.
        spark.trail->Clear();
        spark.trail->SetEmitting(true);
    }
}

void SparkEffect::Update() {
    if (_pending) {
        _pending = false;
        _age = 0.0f;
        Launch();
        return;
    }
    if (_age >= flightTime) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _age += dt;
    // The last step still moves the sparks; after it, Update returns early.
    const bool landed = _age >= flightTime;
    for (Spark& spark : _sparks) {
        spark.velocity.y -= gravity * StandardGravity * dt;
        spark.position += spark.velocity * dt;
        spark.trail->GetTransform().SetPosition(spark.position);
        if (landed) {
            spark.trail->SetEmitting(false); // the ribbon fades out on its own
        }
    }
}

} // namespace Game::Visuals
