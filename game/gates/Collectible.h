#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "game/squad/IShootable.h"

#include <vector>

namespace engine {
class Collider;
class ParticleBurst;
} // namespace engine

namespace Game::Scripts::Play {
class Money;
}

namespace Game::Scripts::Gorvane::Gates {
class GlassObstacle;
}

namespace Game::Scripts::Gorvane::Collectibles {

class CollectibleLayer;

// A target on the track built of layers of blocks: each hit that gets through its glass knocks one
// block off, an emptied layer shows the next, and the last one pays the money reward once.
class Collectible final : public engine::Component, public IShootable {
public:
    std::vector<engine::Ref<CollectibleLayer>> layers;
    std::vector<engine::Ref<engine::GameObject>> previewLayers;
    engine::Ref<Play::Money> money;
    engine::Ref<Gates::GlassObstacle> glassObstacle;
    engine::Ref<engine::ParticleBurst> particle;

    static constexpr float PushedOutY = -5.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetPreviewLayers();
    void ScaleFeedback();
    void Hit();
    engine::Transform* Transform() override { return &GetTransform(); }

    CollectibleLayer* ActiveLayer() const { return _activeLayer.Get(); }
    bool IsPaid() const { return _paid; }

    static void Declare(engine::TypeBuilder<Collectible>& type);

private:
    engine::Ref<CollectibleLayer> _activeLayer;
    engine::Vector3 _initialScale = engine::Vector3::One();
    bool _paid = false;
};

} // namespace Game::Scripts::Gorvane::Collectibles
