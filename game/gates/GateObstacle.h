#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Rigidbody;
class TextMesh;
} // namespace engine

namespace Game::Scripts::Gorvane::Gates {

// A barrier of physical pieces in front of a gate half: it absorbs projectile hits until it has
// taken shootExplodeCount of them, blowing off a proportional share of its pieces at every hit.
class GateObstacle final : public engine::Component {
public:
    bool obstacleActivate = true;
    // Blown off in this order; they share one parent, the obstacle's visible root.
    std::vector<engine::Ref<engine::Rigidbody>> obstaclePieces;
    float woodExplodeAngularForceSpeed = 20.0f;
    engine::Ref<engine::TextMesh> obstacleHitText;
    int shootExplodeCount = 1;
    // The way through is open: broken, or never present.
    bool completed = false;

    // The counter shows the authored count from the start, also before the owner initialises it.
    void Awake() override;
    void Initialize();
    // True when the obstacle absorbed the hit; false when the hit reaches the owner (no obstacle,
    // or this hit broke it).
    bool HitObstacle();
    void ExplodeWoods(int targetIndex);
    void PieceDisableAndReset(engine::Rigidbody& pieceRb);

    int ObstacleHit() const { return _obstacleHit; }

    static void Declare(engine::TypeBuilder<GateObstacle>& type);

private:
    void ShowCounter();

    int _obstacleHit = 0;
    int _prevObstaclePieceIndex = 0;
    int _lastShootingIndex = 0;
};

} // namespace Game::Scripts::Gorvane::Gates
