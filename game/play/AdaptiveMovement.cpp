/*
 * Moves a target transform with tweens, sideways between two x positions, forward along z, or
 * both. A sideways-only mover starts in Start; the others wait in Update until the player is close
 * enough along z, then start once. Update stays idle until the delayed call from Start has looked
 * for the player and set _initial. The swing keeps itself going, each finished leg starting the
 * next, so OnDestroy has to stop the tweens.
 */
#include "game/play/AdaptiveMovement.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"

#include <cmath>

namespace Game::Scripts::Play {

void DeclareEnum(engine::EnumBuilder<AdaptiveMovement::Movement>& names) {
    names.Value("Static", AdaptiveMovement::Movement::Static)
        .Value("Movable", AdaptiveMovement::Movement::Movable);
}

void DeclareEnum(engine::EnumBuilder<AdaptiveMovement::Direction>& names) {
    names.Value("X", AdaptiveMovement::Direction::X)
        .Value("Z", AdaptiveMovement::Direction::Z)
        .Value("Both", AdaptiveMovement::Direction::Both);
}

void AdaptiveMovement::Declare(engine::TypeBuilder<AdaptiveMovement>& type) {
    type.Field("targetTransform", &AdaptiveMovement::targetTransform)
        .Field("movement", &AdaptiveMovement::movement)
        .Field("direction", &AdaptiveMovement::direction)
        .Field("movementRange", &AdaptiveMovement::movementRange)
        .Field("movementZSpeed", &AdaptiveMovement::movementZSpeed)
        .Field("movementXDuration", &AdaptiveMovement::movementXDuration)
        .Field("directionZMovementDistance", &AdaptiveMovement::directionZMovementDistance)
        .Field("directionZStartDistance", &AdaptiveMovement::directionZStartDistance);
}

void AdaptiveMovement::Start() {
    // 1. A sideways-only mover swings from the start; every mover looks for the squad after 0.5 s.
    if (movement == Movement::Movable && direction == Direction::X) {
        StartSwing();
    }
    // Tied to this component so that the Kill in OnDestroy also covers a call still waiting; the
    // callback uses this.
    engine::Tweens::DelayedCall(0.5f,
                                [this] {
                                    FetchPlayer();
                                    _initial = true;
                                })
        .SetRealTime(true)
        .SetTarget(*this);
}

// Any missing link in the chain from manager to follower leaves the reference null, and Update
// then tries again on its next frame.
void AdaptiveMovement::FetchPlayer() {
    const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const PlayerFollower* follower =
        level != nullptr ? level->GetGameObject().GetComponentInChildren<PlayerFollower>() : nullptr;
    _playerTransform = follower != nullptr ? &follower->GetTransform() : nullptr;
}

void AdaptiveMovement::StartSwing() {
    // 2.
    const engine::Transform* target = targetTransform.Get();
    if (movement != Movement::Movable || direction == Direction::Z || target == nullptr) {
        return;
    }
    // Picks the first end by side: a target at x = -1 gets index 1 and heads for movementRange.y,
    // one at x = 2 gets index 0 and heads for movementRange.x.
    _movementIndex = target->Position().x < 0.0f ? 1 : 0;
    SwingLeg();
}

void AdaptiveMovement::SwingLeg() {
    // 3. Runs until the object goes, whatever movement says later.
    engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        return;
    }
    // Even legs go to x and odd legs to y. With a range of (-3, 3) and a start index of 1, the
    // ends are 3, -3, 3 and so on.
    const float end = (_movementIndex % 2 == 0) ? movementRange.x : movementRange.y;
    ++_movementIndex;
    // Each leg takes the full movementXDuration, so a first leg from between the ends is slower
    // than the later ones.
    engine::Tweens::MoveX(*target, end, movementXDuration).SetEase(engine::Ease::Linear).OnComplete([this] {
        SwingLeg();
    });
}

void AdaptiveMovement::StartAdvance() {
    // 5.
    engine::Transform* target = targetTransform.Get();
    if (movement != Movement::Movable || direction == Direction::X || target == nullptr) {
        return;
    }
    // Time is distance over speed: a distance of -6 at speed 2 takes 3 seconds, the sign only
    // choosing the way. Speed 0 gives duration 0 instead of a division by zero.
    const float duration =
        movementZSpeed != 0.0f ? std::fabs(directionZMovementDistance) / movementZSpeed : 0.0f;
    engine::Tweens::MoveZ(*target, target->Position().z + directionZMovementDistance, duration);
}

void AdaptiveMovement::Update() {
    // 4.
    if (!_initial) {
        return;
    }
    const engine::Transform* player = _playerTransform.Get();
    if (player == nullptr) {
        FetchPlayer();
        return;
    }
    const engine::Transform* target = targetTransform.Get();
    if (movement != Movement::Movable || direction == Direction::X || target == nullptr) {
        return;
    }
    // The gap is signed, so a player already past the target also triggers it. With a start
    // distance of 10, a target at z = 50 starts once the player is beyond z = 40.
    if (target->Position().z - player->Position().z < directionZStartDistance) {
        if (direction == Direction::Both) {
            StartSwing();
        }
        StartAdvance();
        // Makes the trigger fire once. It must come last, since StartSwing and StartAdvance both
        // refuse a mover that is not Movable; the swing continues because SwingLeg does not check
        // movement.
        movement = Movement::Static;
    }
}

void AdaptiveMovement::OnDestroy() {
    // 6.
    if (const engine::Transform* target = targetTransform.Get()) {
        engine::Tweens::Kill(*target, false);
    }
    engine::Tweens::Kill(*this, false);
}

} // namespace Game::Scripts::Play
