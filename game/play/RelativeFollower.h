#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Play {

// Shifts the squad sideways by the player's horizontal drag, within the clamp.
class RelativeFollower final : public engine::Component {
public:
    bool ignoreTranslate = false;

    // The steering step: only magnitude.x, outside the dead zone, moves the squad.
    void TranslatePosition(engine::Vector2 magnitude);
    void IgnoreTranslate() { ignoreTranslate = true; }
    void OnLevelStart() { ignoreTranslate = false; }

    static void Declare(engine::TypeBuilder<RelativeFollower>& type);
};

} // namespace Game::Scripts::Play
