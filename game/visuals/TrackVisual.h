#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/visuals/TrackMeshCache.h"

namespace engine {
class Spline;
}

namespace Game::Visuals {

// The visible road along a track spline: the surface and striped kerbs on both edges, built
// once when it comes to life, in the spline object's space.
class TrackVisual final : public engine::Component {
public:
    engine::Ref<engine::Spline> spline;
    float width = 8.0f;
    float kerbWidth = 0.45f;
    float stripeLength = 2.0f;
    engine::Color roadColor = engine::Color::FromBytes(86, 94, 110);
    engine::Color kerbColor = engine::Color::FromBytes(232, 72, 72);
    engine::Color stripeColor = engine::Color::White();

    // The longest road drawn, in units along the track.
    static constexpr float MaxLength = 100000.0f;

    void Start() override;

    static void Declare(engine::TypeBuilder<TrackVisual>& type);

private:
    void Build(const engine::Spline& track);
    TrackMeshCache::Meshes BuildMeshes(const engine::Spline& track, bool sameSpace, float length) const;
};

} // namespace Game::Visuals
