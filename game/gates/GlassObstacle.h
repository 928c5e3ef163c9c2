#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class TextMesh;
}

namespace Game::Scripts::Gorvane::Gates {

// A glass pane in front of a collectible: it counts hits up toward 0 and vanishes at once when
// the count is reached. It stays armed afterwards and keeps counting past 0.
class GlassObstacle final : public engine::Component {
public:
    bool obstacleActivate = true;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::TextMesh> obstacleHitText;
    int shootExplodeCount = 1;
    bool completed = false;

    void Start() override;
    // True when the glass absorbed the hit.
    bool HitObstacle();

    int ObstacleHit() const { return _obstacleHit; }

    static void Declare(engine::TypeBuilder<GlassObstacle>& type);

private:
    int _obstacleHit = 0;
};

} // namespace Game::Scripts::Gorvane::Gates
