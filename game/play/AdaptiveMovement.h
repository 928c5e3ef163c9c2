/*
 * Declares a component whose authored fields choose the axis, reach and pace of a movement, while
 * its private state tracks the player and the next swing leg.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Play {

// A track object that swings sideways and/or advances along z when the squad comes near.
class AdaptiveMovement final : public engine::Component {
public:
    enum class Movement { Static = 0, Movable = 1 };
    enum class Direction { X = 0, Z = 1, Both = 2 };

    engine::Ref<engine::Transform> targetTransform;
    Movement movement = Movement::Static;
    Direction direction = Direction::X;
    // Holds two positions on the x axis, the ends of the swing; its y is not a height.
    engine::Vector2 movementRange;
    // Units per second along z, whereas the sideways movement is timed by a duration per leg.
    float movementZSpeed = 1.0f;
    float movementXDuration = 1.0f;
    float directionZMovementDistance = 0.0f;
    float directionZStartDistance = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::TypeBuilder<AdaptiveMovement>& type);

private:
    void FetchPlayer();
    void StartSwing();
    void SwingLeg();
    void StartAdvance();

    engine::Ref<engine::Transform> _playerTransform;
    // Only its parity matters: even means the next leg ends at movementRange.x.
    int _movementIndex = 0;
    bool _initial = false;
};

void DeclareEnum(engine::EnumBuilder<AdaptiveMovement::Movement>& names);
void DeclareEnum(engine::EnumBuilder<AdaptiveMovement::Direction>& names);

} // namespace Game::Scripts::Play
