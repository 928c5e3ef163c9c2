#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane::Collectibles {

// One layer of a collectible: its blocks, pulled from the pool of its layerIndex when it is first
// shown and knocked off one per hit, last placed first.
class CollectibleLayer final : public engine::Component {
public:
    int layerIndex = 0;
    std::vector<engine::Vector3> blockPositions;
    std::vector<engine::Vector3> blockRotations;
    engine::Ref<engine::Transform> blocksHolder;
    engine::Ref<engine::Collider> capsuleCollider;
    float rotateAnglePerHit = 0.0f;
    engine::Ref<engine::Transform> rotatePivot;

    void Start() override;

    // Knocks the last block off; true when the layer is (now) empty.
    bool DecreaseBlock();
    void Rotate();
    // Authoring aid: turns the holder's real child blocks into the two point lists.
    void SetBlockPoints();
    // The blocks still in place go back to their pool.
    void OnLevelEndStart();

    int BlockCount() const;
    int HitCount() const { return _hitCount; }

    static void Declare(engine::TypeBuilder<CollectibleLayer>& type);

private:
    float _initialAngle = 0.0f;
    int _hitCount = 0;
};

} // namespace Game::Scripts::Gorvane::Collectibles
